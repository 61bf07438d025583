/*
 * Turns touches into presses of menu items. A menu registers one touch listener whose handlers
 * share selectedItem_: a touch that begins on an item stores and highlights it, moves switch the
 * highlight off and on, and lifting the finger over it runs its call-back. Emptying selectedItem_
 * ends the press, so each way out of a touch does that. Items hold enabled and selected flags, by
 * which the sprite kind shows one of up to three child sprites. Inside a scroll view, a long
 * enough drag drops the press and passes the touch on.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"

namespace engine {

// ---------------------------------------------------------------- MenuItem

bool MenuItem::initItem(Callback cb) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(cb);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling an item under a finger drops its highlight too; onTouchEnded tests isEnabled
    // again, so that press ends without a call.
    if (!enabled && selected_) unselected();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Node> keep(this);  // the call-back may remove this item
    Callback cb = callback_;  // ...or replace its own call-back
    cb(this);
}

// The point is taken back into the item's own space, so scale and rotation of the item and its
// ancestors count. At a total scale of 2, a touch 150 to the right of the lower left corner
// becomes local x 75 and hits a 100 wide item. The edges count as inside.
bool MenuItem::hitTest(Vec2 world) const {
    const AffineTransform t = nodeToWorldTransform();
    if (t.a * t.d - t.b * t.c == 0.f) return false;  // collapsed to a line or a point
    const Vec2 local = t.inverse().apply(world);
    const Size& s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

// ---------------------------------------------------------------- SpriteMenuItem

SpriteMenuItem* SpriteMenuItem::create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb) {
    return createAutoreleased<SpriteMenuItem>(normal, selected, disabled, std::move(cb));
}

// Only a missing or already parented normal image makes this fail. A parented selected or disabled
// image is logged and leaves its slot empty; that includes passing the normal sprite again, since
// it is a child by then.
bool SpriteMenuItem::init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb) {
    if (!normal) {
        log("SpriteMenuItem: no normal image");
        return false;
    }
    if (normal->getParent()) {
        log("SpriteMenuItem: the normal image already has a parent");
        return false;
    }
    initItem(std::move(cb));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void SpriteMenuItem::replaceImage(RefPtr<Sprite>& slot, Sprite* s) {
    // This test comes before the parent test because the current image has this item as its
    // parent. Null empties the slot.
    if (slot.get() == s) return;
    if (s && s->getParent()) {
        log("SpriteMenuItem: an image that already has a parent is ignored");
        return;
    }
    if (slot) removeChild(slot.get(), true);
    slot = s;
    if (s) {
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        addChild(s);
    }
    updateImagesVisibility();
}

void SpriteMenuItem::setNormalImage(Sprite* s) {
    if (!s) return;  // an item always has a normal image
    replaceImage(normal_, s);
    // The normal image alone sets the touchable size, so a larger selected image does not widen
    // it.
    if (normal_) setContentSize(normal_->getContentSize());
}

void SpriteMenuItem::setSelectedImage(Sprite* s) { replaceImage(selected_img_, s); }

void SpriteMenuItem::setDisabledImage(Sprite* s) { replaceImage(disabled_, s); }

void SpriteMenuItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void SpriteMenuItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void SpriteMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// A disabled item without a disabled image falls back to the normal one, and never shows the
// selected one.
void SpriteMenuItem::updateImagesVisibility() {
    Sprite* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && selected_img_)
        shown = selected_img_.get();
    for (Sprite* s : {normal_.get(), selected_img_.get(), disabled_.get()})
        if (s) s->setVisible(s == shown);
}

// ---------------------------------------------------------------- ImageMenuItem

ImageMenuItem* ImageMenuItem::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback cb) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) {
        log("ImageMenuItem: normal image missing: %s", normalFile.c_str());
        return nullptr;
    }
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return createAutoreleased<ImageMenuItem>(normal, selected, disabled, std::move(cb));
}

// ---------------------------------------------------------------- Menu

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items.begin(), items.end()));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = create();
    if (!m) return nullptr;
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    return m;
}

bool Menu::init() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setPosition(0, 0);
    setContentSize(Director::instance().getVisibleSize());
    auto l = std::make_unique<TouchListener>();
    l->swallowTouches = true;
    l->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    l->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    addTouchListener(std::move(l));
    return true;
}

namespace {
// The search starts at the parent, so passing a scroll view finds the next one outside it. itemAt
// relies on this to climb through nested views.
ScrollView* enclosingScrollView(const Node* n) {
    for (Node* p = n->getParent(); p; p = p->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
    return nullptr;
}
}  // namespace

MenuItem* Menu::itemAt(Vec2 world) const {
    // Inside a clipping scroll view only what shows through the window can be touched.
    for (const Node* n = this; (n = enclosingScrollView(n));) {
        const auto* sv = static_cast<const ScrollView*>(n);
        if (sv->isClippingEnabled() && !sv->isPointInView(world)) return nullptr;
    }
    const auto& kids = getChildren();
    // Children are kept in rising z order with later arrivals after earlier ones, so going
    // backwards gives an overlap to the topmost item.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t) {
    // A held item refuses further touches, so a second finger cannot press another item of this
    // menu.
    if (!enabled_ || !isVisibleInTree() || selectedItem_) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (!selectedItem_) return;
    if (ScrollView* sv = enclosingScrollView(this)) {
        // Measured from where the touch began, not from the last move, so a slow drag reaches the
        // threshold too.
        if ((t->getLocation() - t->getStartLocation()).length() > ScrollView::kDragThreshold) {
            // The finger is scrolling, not tapping: let go of the item and give the touch to the view.
            RefPtr<MenuItem> item = std::move(selectedItem_);
            item->unselected();
            sv->takeOverTouch(t);
            return;
        }
    }
    // Sliding off only removes the highlight; the item stays held, so sliding back lights it
    // again.
    const bool over = selectedItem_->hitTest(t->getLocation());
    if (over && !selectedItem_->isSelected())
        selectedItem_->selected();
    else if (!over && selectedItem_->isSelected())
        selectedItem_->unselected();
}

void Menu::onTouchEnded(Touch* t) {
    // The local reference keeps the item alive through its call-back, and the menu can take a new
    // touch meanwhile.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    // The item may have been removed, disabled or hidden since the touch began, so its state is
    // tested again.
    if (enabled_ && item->isRunning() && item->getParent() == this && item->isEnabled() &&
        item->isVisibleInTree() && item->hitTest(t->getLocation()))
        item->activate();
}

void Menu::onExit() {
    Node::onExit();
    // Without this, a menu taken off the scene mid-press would still hold an item and refuse
    // touches after coming back.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (item) item->unselected();
}

void Menu::onTouchCancelled(Touch*) {
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (item) item->unselected();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<Node*> items(getChildren().begin(), getChildren().end());
    // Starting at minus one padding leaves gaps only between items. Heights 40 and 60 with padding
    // 10 give 110, so y starts at 55 and the centres land at 35 and -25, around the menu's own
    // origin. This assumes centred anchors, as initItem sets.
    float height = -padding;
    for (Node* n : items) height += n->getContentSize().height * n->getScaleY() + padding;
    float y = height / 2;
    for (Node* n : items) {
        const float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<Node*> items(getChildren().begin(), getChildren().end());
    float width = -padding;
    for (Node* n : items) width += n->getContentSize().width * n->getScaleX() + padding;
    float x = -width / 2;
    for (Node* n : items) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
