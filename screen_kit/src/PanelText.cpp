/*
 * Puts a centred system-font label on a parent node, in the shared panel colour, and shrinks the
 * text to its box before attaching it.
 */
#include "screen_kit/PanelText.h"

#include "screen_kit/Colours.h"

namespace screen_kit {

engine::Label* addPanelText(engine::Node* parent, const std::string& text, const std::string& font,
                            float size, engine::Size box, engine::Vec2 at, int z) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size, box, engine::HAlign::Center,
                                                               engine::VAlign::Center);
    // Without a label the parent is left unchanged and the caller gets null.
    if (!label) return nullptr;
    label->setColor(kPanelText);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->shrinkToFit(box);  // a longer language's text keeps to the panel's box
    parent->addChild(label, z);
    return label;
}

}  // namespace screen_kit
