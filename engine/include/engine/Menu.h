#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class Touch;

/// A tappable node inside a Menu. The call-back gets the tapped item.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;
    const char* typeName() const override { return "MenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    /// Pressed look on/off.
    virtual void selected();
    virtual void unselected();
    /// Runs the call-back as a tap would.
    virtual void activate();
    /// True when the world point lies inside the item's full transform.
    bool hitTest(Vec2 world) const;

  protected:
    bool initItem(Callback cb);
    bool enabled_ = true;
    bool selected_ = false;
    Callback callback_;
};

/// An item that shows one of three child sprites (normal, selected, disabled).
class SpriteMenuItem : public MenuItem {
  public:
    /// Both sprites become children of the item; `disabled` may be null. nullptr when `normal` is null.
    static SpriteMenuItem* create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);
    static SpriteMenuItem* create(Sprite* normal, Sprite* selected, Callback cb) {
        return create(normal, selected, nullptr, std::move(cb));
    }
    const char* typeName() const override { return "SpriteMenuItem"; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_img_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }
    /// Replaces the normal image (the old one is removed).
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    void setDisabledImage(Sprite* s);

    using Node::init;
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);

  protected:
    void updateImagesVisibility();
    void replaceImage(RefPtr<Sprite>& slot, Sprite* s);
    RefPtr<Sprite> normal_;
    RefPtr<Sprite> selected_img_;
    RefPtr<Sprite> disabled_;
};

/// A sprite item made from image files: normal, pressed and optionally disabled.
class ImageMenuItem : public SpriteMenuItem {
  public:
    /// nullptr (with a log line) when the normal image is missing.
    static ImageMenuItem* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback cb);
    static ImageMenuItem* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback cb) {
        return create(normalFile, selectedFile, "", std::move(cb));
    }
    const char* typeName() const override { return "ImageMenuItem"; }
};

/// Holds menu items and turns touches into taps. A touch is claimed only when it begins on a
/// visible, enabled item (a hidden ancestor hides everything under it); a claimed touch is swallowed.
class Menu : public Node {
  public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }
    void addItem(MenuItem* item, int zOrder = 0, int tag = -1) { addChild(item, zOrder, tag); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    /// Lays the items out in a column with `padding` points between them, centred on the menu's origin.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    bool init() override;
    /// Leaving the scene drops a press in progress.
    void onExit() override;

  private:
    MenuItem* itemAt(Vec2 world) const;
    bool onTouchBegan(Touch* t);
    void onTouchMoved(Touch* t);
    void onTouchEnded(Touch* t);
    void onTouchCancelled(Touch* t);
    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;  ///< the item the current touch began on
};

}  // namespace engine
