#include <cmath>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST_F(EngineTest, CreateHandsBackAnAutoreleasedObjectThatTheParentKeeps) {
    Node* parent = Node::create();
    Node* child = Node::create();
    EXPECT_EQ(child->referenceCount(), 1);
    parent->retain();
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    parent->release();  // frees both
}

TEST_F(EngineTest, ChildrenAreOrderedByZThenByArrival) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    root->addChild(a, 1, 10);
    root->addChild(b, 0, 11);
    root->addChild(c, 1, 12);
    root->addChild(d, -1, 13);
    std::vector<int> tags;
    for (Node* n : root->getChildren()) tags.push_back(n->getTag());
    EXPECT_EQ(tags, (std::vector<int>{13, 11, 10, 12}));
    d->setLocalZOrder(5);
    tags.clear();
    for (Node* n : root->getChildren()) tags.push_back(n->getTag());
    EXPECT_EQ(tags, (std::vector<int>{11, 10, 12, 13}));
}

TEST_F(EngineTest, GetChildByTagLooksOnlyAtDirectChildrenAndFindDescendantLooksDeep) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid, 0, 1);
    mid->addChild(leaf, 0, 2);
    EXPECT_EQ(root->getChildByTag(1), mid);
    EXPECT_EQ(root->getChildByTag(2), nullptr);
    EXPECT_EQ(root->findDescendantByTag(2), leaf);
    root->removeChildByTag(1);
    EXPECT_EQ(root->getChildByTag(1), nullptr);
    EXPECT_EQ(mid->getParent(), nullptr);
}

TEST_F(EngineTest, AddingANodeThatHasAParentOrIsAnAncestorIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    c->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    b->addChild(c);
    c->addChild(a);  // a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_TRUE(logHas("cannot be added below itself"));
}

TEST_F(EngineTest, TheTransformScalesRotatesClockwiseAndPivotsOnTheAnchor) {
    Node* parent = Node::create();
    Node* n = Node::create();
    parent->addChild(n);
    parent->setPosition(100, 50);
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 10);
    // The anchor sits at the position.
    expectNear(n->convertToWorldSpace({20, 10}), {110, 60});
    n->setScale(2.f, 3.f);
    expectNear(n->convertToWorldSpace({40, 20}), {150, 90});
    // 90 degrees clockwise with y up: the local +x axis points down.
    n->setScale(1.f);
    n->setRotation(90.f);
    expectNear(n->convertToWorldSpace({40, 10}), {110, 40});
    expectNear(n->convertToNodeSpace({110, 40}), {40, 10});
    // With ignoreAnchorPointForPosition the position names the bottom-left corner; the anchor stays the
    // pivot.
    n->setRotation(0.f);
    n->setIgnoreAnchorPointForPosition(true);
    expectNear(n->convertToWorldSpace({0, 0}), {110, 60});
    n->setScale(2.f);
    expectNear(n->convertToWorldSpace({20, 10}), {130, 70});
}

TEST_F(EngineTest, TheBoundingBoxFollowsScaleAndAnchor) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(0.5f);
    const Rect r = n->getBoundingBox();
    EXPECT_FLOAT_EQ(r.minX(), 90.f);
    EXPECT_FLOAT_EQ(r.minY(), 95.f);
    EXPECT_FLOAT_EQ(r.size.width, 20.f);
    EXPECT_FLOAT_EQ(r.size.height, 10.f);
}

TEST_F(EngineTest, FullScreenNodesCoverTheVisibleSize) {
    Director::instance().setView(std::make_unique<View>("t", Size{2048, 1536}));
    Director::instance().getView()->setDesignResolutionSize(1024, 768);
    for (Node* n : std::vector<Node*>{Scene::create(), Layer::create(), Menu::create()}) {
        EXPECT_EQ(n->getContentSize(), Size(1024, 768)) << n->typeName();
        EXPECT_EQ(n->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        expectNear(n->convertToWorldSpace({0, 0}), {0, 0});
    }
    Director::instance().reset();
    EXPECT_EQ(Layer::create()->getContentSize(), Size(960, 640));
}

TEST_F(EngineTest, VisibilityAndOpacityAreInheritedDownTheTree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->setOpacity(128);
    b->setOpacity(128);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
    a->setVisible(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
}

TEST_F(EngineTest, OnEnterAndOnExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParentAndCleanup(false);
    EXPECT_FALSE(b->isRunning());
}

TEST_F(EngineTest, LabelsMeasureTheirTextUnlessGivenABox) {
    Label* l = Label::createWithTTF("Hello\nWide line", "fonts/x.ttf", 20.f);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 0.55f * 20 * 9);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 1.2f * 20 * 2);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    l->setDimensions({300, 50});
    EXPECT_EQ(l->getContentSize(), Size(300, 50));
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        return Size(static_cast<float>(text.size()) * size, size);
    });
    Label* m = Label::createWithSystemFont("abc", "Arial", 10.f);
    EXPECT_EQ(m->getContentSize(), Size(30, 10));
    Label::setMeasurer(nullptr);
    // Characters, not bytes: "été" is three.
    EXPECT_FLOAT_EQ(Label::measure("\xC3\xA9t\xC3\xA9", "", 10.f).width, 0.55f * 10 * 3);
}

TEST_F(EngineTest, aBoxedLabelsTextWrapsByWordsAtTheBoxWidth) {
    // One point per character, ten points a line.
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        return Size(static_cast<float>(text.size()) * size / 10.f, size);
    });
    struct Case {
        const char* text;
        Size box;
        Size extent;
    };
    for (const Case& c : {
             Case{"aaa bbb ccc", {7, 0}, {7, 20}},     // "aaa bbb" then "ccc"
             Case{"aaa bbb ccc", {100, 0}, {11, 10}},  // one line
             Case{"aaa\n\nbbb", {100, 40}, {3, 30}},   // an empty paragraph is a line
             Case{"abcdefghij x", {4, 0}, {10, 20}},   // a long word stands alone, wider
             Case{"aaa bbb", {0, 0}, {7, 10}},         // no box: measured
             // Japanese (three bytes, three points a character) breaks between any two characters,
             // never before a closing mark.
             Case{"\u3053\u308c\u306f\u30c6\u30b9\u30c8", {9, 0}, {9, 20}},  // "これは" "テスト"
             Case{"\u3042\u3044\u3046\u3002\u3048\u304a", {9, 0}, {9, 30}},  // "あい" "う。え" "お"
         }) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithSystemFont(c.text, "Arial", 10.f, c.box);
        EXPECT_EQ(l->getTextExtent(), c.extent);
    }
    Label::setMeasurer(nullptr);
}

TEST_F(EngineTest, aLabelMeasuredOnceMeasuresAnewWhenWhatItsLinesDependOnChanges) {
    // One point per character at size 10, scaled by the number of search paths plus one (as a font
    // found through other paths measures differently).
    const auto pathsScaled = [](float perCharacter) {
        return [perCharacter](const std::string& text, const std::string&, float size) {
            const auto k = static_cast<float>(Files::instance().getSearchPaths().size() + 1);
            return Size(static_cast<float>(text.size()) * size / 10.f * perCharacter * k, size);
        };
    };
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Label*)> change;
        Lines lines;
        Size extent;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Label*) {}, {"aaa bbb", "ccc"}, {7, 20}},
        {"text", [](Label* l) { l->setString("aaaaaa b c"); }, {"aaaaaa", "b c"}, {6, 20}},
        {"font size", [](Label* l) { l->setFontSize(5.f); }, {"aaa bbb ccc"}, {5.5f, 5}},
        {"box",
         [](Label* l) {
             l->setDimensions({3, 0});
         },
         {"aaa", "bbb", "ccc"},
         {3, 30}},
        {"box taken away", [](Label* l) { l->setDimensions({}); }, {"aaa bbb ccc"}, {11, 10}},
        {"measurer", [&](Label*) { Label::setMeasurer(pathsScaled(2.f)); }, {"aaa", "bbb", "ccc"}, {6, 30}},
        {"search paths",
         [](Label*) { Files::instance().setSearchPaths({"one"}); },
         {"aaa", "bbb", "ccc"},
         {6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::instance().setSearchPaths({});
        Label::setMeasurer(pathsScaled(1.f));
        Label* l = Label::createWithSystemFont("aaa bbb ccc", "Arial", 10.f, {7, 0});
        ASSERT_EQ(l->wrappedLines(), (Lines{"aaa bbb", "ccc"}));
        ASSERT_EQ(l->getTextExtent(), Size(7, 20));
        c.change(l);
        EXPECT_EQ(l->wrappedLines(), c.lines);
        EXPECT_EQ(l->getTextExtent(), c.extent);
    }
    Files::instance().setSearchPaths({});
    Label::setMeasurer(nullptr);
}

TEST_F(EngineTest, shrinkingALabelMeasuresItAtEachSmallerSize) {
    // One point per character at size 10: "aaa bbb ccc" takes one line of 7 points at 7 / 1.1 or less.
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        return Size(static_cast<float>(text.size()) * size / 10.f, size);
    });
    Label* l = Label::createWithSystemFont("aaa bbb ccc", "Arial", 10.f, {7, 0});
    ASSERT_EQ(l->wrappedLines().size(), 2u);
    l->shrinkToFit({7, 7});
    EXPECT_LE(l->getFontSize(), 7.f / 1.1f);
    EXPECT_GT(l->getFontSize(), 0.95f * 7.f / 1.1f);
    EXPECT_EQ(l->wrappedLines(), (std::vector<std::string>{"aaa bbb ccc"}));
    Label::setMeasurer(nullptr);
}
