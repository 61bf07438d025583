/*
 * Checks the scene tree (ownership, order, transforms, inherited state) and how labels measure,
 * wrap and shrink their text. Nodes come from create() with one reference held by the autorelease
 * pool, and a parent adds its own, so tests can use raw pointers as long as the pool is not
 * drained. Label tests install a simple measurer that makes expected sizes easy to work out by
 * hand. It is shared by all labels and not reset by the fixture, so those tests finish by setting
 * it to null.
 */
#include <cmath>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Compares with a tolerance because a quarter turn in radians has no exact floating-point value,
// so rotated points come out slightly off.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST_F(EngineTest, CreateHandsBackAnAutoreleasedObjectThatTheParentKeeps) {
    Node* parent = Node::create();
    Node* child = Node::create();
    EXPECT_EQ(child->referenceCount(), 1);
    // Without this extra reference the drain below would free the parent, and the child with it,
    // before the counts are read.
    parent->retain();
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2);
    // Draining drops the pool's reference to each node: the child goes from 2 to 1, which is the
    // parent's share.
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
    // The z values are -1, 0, 1 and 1; tags 10 and 12 tie on z and keep the order in which they
    // were added.
    EXPECT_EQ(tags, (std::vector<int>{13, 11, 10, 12}));
    // Changing z on a node that is already attached must move it among its siblings: from first
    // place at -1 to last at 5.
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
    // mid can still be read after its removal because the pool holds the reference from create().
    EXPECT_EQ(mid->getParent(), nullptr);
}

TEST_F(EngineTest, AddingANodeThatHasAParentOrIsAnAncestorIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    // Refused because b already belongs to a; it is not moved to the new parent.
    c->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    // This makes the chain a, b, c, so adding a below c would close a loop that any walk down the
    // tree would follow without end.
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
    // Scaling works on distances from the anchor: the corner (40, 20) lies 20 and 10 away from
    // (20, 10), which become 40 and 30, so from (110, 60) it lands on (150, 90).
    n->setScale(2.f, 3.f);
    expectNear(n->convertToWorldSpace({40, 20}), {150, 90});
    // 90 degrees clockwise with y up: the local +x axis points down.
    n->setScale(1.f);
    n->setRotation(90.f);
    // This point is 20 to the right of the anchor; after the turn it is 20 below it, so (110, 60)
    // becomes (110, 40).
    expectNear(n->convertToWorldSpace({40, 10}), {110, 40});
    expectNear(n->convertToNodeSpace({110, 40}), {40, 10});
    // With ignoreAnchorPointForPosition the position names the bottom-left corner; the anchor stays the
    // pivot.
    n->setRotation(0.f);
    n->setIgnoreAnchorPointForPosition(true);
    // Parent and node positions add up to (110, 60), now the place of the corner instead of the
    // anchor, which moves to (130, 70).
    expectNear(n->convertToWorldSpace({0, 0}), {110, 60});
    n->setScale(2.f);
    // Doubling the scale leaves the anchor at (130, 70), since it is the pivot; the corner is what
    // moves.
    expectNear(n->convertToWorldSpace({20, 10}), {130, 70});
}

TEST_F(EngineTest, TheBoundingBoxFollowsScaleAndAnchor) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(0.5f);
    // The scaled size is 20 by 10, and half of it lies on each side of (100, 100), hence 90 and
    // 95.
    const Rect r = n->getBoundingBox();
    EXPECT_FLOAT_EQ(r.minX(), 90.f);
    EXPECT_FLOAT_EQ(r.minY(), 95.f);
    EXPECT_FLOAT_EQ(r.size.width, 20.f);
    EXPECT_FLOAT_EQ(r.size.height, 10.f);
}

TEST_F(EngineTest, FullScreenNodesCoverTheVisibleSize) {
    Director::instance().setView(std::make_unique<View>("t", Size{2048, 1536}));
    // The design size differs from the window's 2048 by 1536, so the checks below show that nodes
    // are sized in design units and not in window pixels.
    Director::instance().getView()->setDesignResolutionSize(1024, 768);
    for (Node* n : std::vector<Node*>{Scene::create(), Layer::create(), Menu::create()}) {
        EXPECT_EQ(n->getContentSize(), Size(1024, 768)) << n->typeName();
        EXPECT_EQ(n->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        expectNear(n->convertToWorldSpace({0, 0}), {0, 0});
    }
    // After the reset the view set above no longer counts, and a new layer takes 960 by 640.
    Director::instance().reset();
    EXPECT_EQ(Layer::create()->getContentSize(), Size(960, 640));
}

TEST_F(EngineTest, VisibilityAndOpacityAreInheritedDownTheTree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->setOpacity(128);
    b->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, which is cut to 64.
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
    a->setVisible(false);
    // isVisible() reports the node's own flag alone; isVisibleInTree() also takes the ancestors
    // into account.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
}

TEST_F(EngineTest, OnEnterAndOnExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    // a brings its child along: entering or leaving a running scene reaches the whole subtree,
    // though b itself is never added or removed here.
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParentAndCleanup(false);
    EXPECT_FALSE(b->isRunning());
}

TEST_F(EngineTest, LabelsMeasureTheirTextUnlessGivenABox) {
    Label* l = Label::createWithTTF("Hello\nWide line", "fonts/x.ttf", 20.f);
    ASSERT_NE(l, nullptr);
    // With no measurer set, a character counts as 0.55 of the font size and a line as 1.2. The
    // longer line, "Wide line", has 9 characters, so the label is 99 wide and its two lines are 48
    // high.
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
    // Null brings back the built-in estimate, which the next check relies on.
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
    // The extent is the widest line by 10 per line, so "aaa bbb" over "ccc" is 7 by 20. It
    // describes the text and not the box: the third case gives 3 by 30 in a box of 100 by 40. In
    // the last case three characters would fill the 9 points, but the closing mark would then
    // start the second line, so the character before it moves down too.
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

TEST_F(EngineTest, aWrappedLineEndsWhereTakingWordsOneByOneWouldEndIt) {
    // Letters of different widths (an 'm' is three times an 'i'), so the guess of a line's length from
    // the paragraph's width is often a word off either way.
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        float w = 0;
        for (char ch : text) w += ch == 'm' || ch == 'w' ? 3.f : ch == 'i' || ch == ' ' ? 1.f : 2.f;
        return Size(w * size / 10.f, size);
    });
    // Words taken one by one while the line fits; the first word of a line comes whatever its width.
    const auto greedy = [](const std::string& text, float box) {
        std::vector<std::string> out;
        std::string line;
        bool started = false;
        std::size_t b = 0;
        for (;;) {
            // When no space is left, find() returns npos and min() turns that into the end of the
            // text, which also ends the loop below.
            const std::size_t e = std::min(text.find(' ', b), text.size());
            const std::string word = text.substr(b, e - b);
            // Two spaces in a row produce an empty word that keeps its space: "a" becomes "a " and
            // then "a  double". A space at the start leaves the line empty, so the next word
            // replaces it and that space is lost.
            const std::string candidate = line.empty() ? word : line + (started ? " " : "") + word;
            // A width equal to the box still fits. An empty line takes its word unmeasured, so a
            // word wider than the box gets a line of its own.
            if (!line.empty() && Label::measure(candidate, "Arial", 10.f).width > box) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            started = true;
            if (e == text.size()) break;
            b = e + 1;
        }
        // The last line is still open when the loop ends; pushing it here also means that an empty
        // text gives one empty line.
        out.push_back(line);
        return out;
    };
    for (const std::string text : {
             "mim wiw iii mmmmmm i wm iiiiiiii mmm w iw mi wwwwwww iiii m",
             "iiii iiii iiii iiii iiii mm mm mm mm mm mm iiii iiii iiii iiii mm mm mm mm mm",
             "a  double  space and a trailing one ",
             " a leading space, then an unbreakable mmmmmmmmmmmmmmmmmmmmmmmm word and more",
             "i i i i i i i i i i i i i i i i i i i i i i i i i i i i i i mmmmm",
         })
        for (float box = 3; box < 60; box += 1.5f) {
            SCOPED_TRACE(text + " in " + std::to_string(box));
            Label* l = Label::createWithSystemFont(text, "Arial", 10.f, {box, 0});
            EXPECT_EQ(l->wrappedLines(), greedy(text, box));
        }
    Label::setMeasurer(nullptr);
}

TEST_F(EngineTest, aLabelMeasuredOnceMeasuresAnewWhenWhatItsLinesDependOnChanges) {
    // One point per character at size 10, scaled by the number of search paths plus one (as a font
    // found through other paths measures differently).
    const auto pathsScaled = [](float perCharacter) {
        // The measurer reads the search paths when it is called, so the same text, font and size
        // can give a new width after the paths change. Lines kept from an earlier measurement must
        // not be reused then.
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
    // Each case starts from "aaa bbb" over "ccc" in a box 7 wide. At size 5 the 11 characters take
    // 5.5 points and fit on one line. With the doubled measurer, or one search path, "aaa bbb"
    // would be 14 wide, so each word of 6 stands alone.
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
        // Paths and measurer are set again before the label is made, since the previous case may
        // have changed either.
        Files::instance().setSearchPaths({});
        Label::setMeasurer(pathsScaled(1.f));
        Label* l = Label::createWithSystemFont("aaa bbb ccc", "Arial", 10.f, {7, 0});
        // Asking for the lines before the change matters: it makes the label measure once, so
        // there is an earlier result that could wrongly survive.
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
    // One line fits at 7 / 1.1, about 6.36, or less. Steps of 5% from 10 pass 6.63, still too
    // wide, and end at 6.30; a size below this bound would have gone a step too far.
    EXPECT_GT(l->getFontSize(), 0.95f * 7.f / 1.1f);
    EXPECT_EQ(l->wrappedLines(), (std::vector<std::string>{"aaa bbb ccc"}));
    Label::setMeasurer(nullptr);
}

TEST_F(EngineTest, shrinkingALabelEndsAtTheSizeStepsOfFivePercentEndAt) {
    // Glyphs measured at the rounded pixel size, as a font library measures them: widths and heights
    // move in steps, so a search that guesses where the text fits must still end where stepping down
    // 5% at a time from the top ends.
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        const float px = std::round(size);
        return Size(static_cast<float>(text.size()) * px * 0.55f, px * 1.2f);
    });
    // The reference for shrinkToFit: shrink by 5%, measure again, and stop at the first size that
    // fits or at the last one not below 30% of the start.
    const auto stepped = [](const std::string& text, float size, Size box, Size limit) {
        Label* l = Label::createWithSystemFont(text, "Arial", size, box);
        const float floor = 0.3f * size;
        const auto over = [&](Size e) {
            // A limit of 0 leaves that direction free.
            return (limit.width > 0 && e.width > limit.width) ||
                   (limit.height > 0 && e.height > limit.height);
        };
        // The next size is tested against the floor before it is taken. From 40 the floor is 12,
        // so a text that never fits ends at about 12.29, because one more step would give 11.68.
        while (over(l->getTextExtent()) && l->getFontSize() * 0.95f >= floor)
            l->setFontSize(l->getFontSize() * 0.95f);
        return std::pair{l->getFontSize(), l->wrappedLines()};
    };
    const std::string paragraph =
        "Get as close to twenty-one as you can without going over; the dealer draws to sixteen and "
        "stands on all seventeens, and a blackjack pays three to two.";
    struct Case {
        const char* name;
        std::string text;
        float size;
        Size box, limit;
    } cases[] = {
        {"fits at once", "BET", 30, {0, 0}, {200, 0}},
        {"one step", "DOUBLE", 30, {0, 0}, {95, 0}},
        {"a line a third too wide", "INSURANCE", 40, {0, 0}, {130, 0}},
        {"a line far too wide: the floor", "INSURANCE", 40, {0, 0}, {20, 0}},
        {"a line too high", "BET", 40, {0, 0}, {0, 30}},
        {"a paragraph a little too high", paragraph, 30, {420, 0}, {420, 400}},
        {"a paragraph far too high", paragraph, 34, {380, 0}, {380, 150}},
        {"a paragraph in a box", paragraph, 32, {300, 260}, {300, 260}},
        {"one endless word", std::string(60, 'w'), 30, {200, 0}, {200, 60}},
    };
    // "INSURANCE" at size 40 is 198 wide, so the sweep of widths covers limits that end at the
    // floor, limits that need some steps, and, from 201 on, limits that need none.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Limits a little apart, so some fall where the rounded sizes make the guess too small or too large.
    for (float w = 40; w < 400; w += 7)
        all.push_back({"a line, a sweep of widths", "INSURANCE", 40, {0, 0}, {w, 0}});
    for (float h = 90; h < 520; h += 11)
        all.push_back({"a paragraph, a sweep of heights", paragraph, 33, {400, 0}, {400, h}});
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit.width) + "x" +
                     std::to_string(c.limit.height));
        const auto [size, lines] = stepped(c.text, c.size, c.box, c.limit);
        Label* l = Label::createWithSystemFont(c.text, "Arial", c.size, c.box);
        l->shrinkToFit(c.limit);
        // The floats must be exactly equal, so shrinkToFit has to arrive at its size by the same
        // repeated multiplication; a power of 0.95 could differ in the last bits.
        EXPECT_EQ(l->getFontSize(), size);
        EXPECT_EQ(l->wrappedLines(), lines);
    }
    Label::setMeasurer(nullptr);
}
