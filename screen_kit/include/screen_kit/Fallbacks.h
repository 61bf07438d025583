#pragma once
// Sprites, items and labels that stand in place when their art is missing, so every node a table
// keeps a pointer to exists and the table still builds and plays (the engine logs what it did not find).
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace screen_kit {

/// The tag of the item inside a one-item menu (a panel, a pull-out, a button of the top bar).
inline constexpr int kItemTag = 1;

/// A sprite of the frame, or an empty sprite when the frame is missing. Never null.
engine::Sprite* frameSprite(const std::string& frame);
/// A sprite menu item of two frames, each an empty sprite when missing. Never null.
engine::SpriteMenuItem* frameItem(const std::string& normal, const std::string& pressed,
                                  engine::MenuItem::Callback cb);
/// An image menu item of one file for both states, or an empty sprite item when the file is missing. Never
/// null.
engine::MenuItem* imageItem(const std::string& file, engine::MenuItem::Callback cb);
/// An empty menu at (0, 0), added to `parent` at z-order `z` with `tag`.
engine::Menu* menuAt(engine::Node* parent, int z, int tag);
/// A TTF label in the font the language table names ("FONT").
engine::Label* fontLabel(const std::string& text, float size);

}  // namespace screen_kit
