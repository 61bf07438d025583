#pragma once
// A card's face, a child of its card-back sprite: put on face up or face down, and turned.
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace screen_kit {

/// Tag and z-order of a card's face, a child of its card-back sprite.
inline constexpr int kCardFaceTag = 1;
inline constexpr int kCardFaceZ = 1;
/// Puts the face sprite of `image` on the card back at its centre (tag 1, z 1). Unless `visible`
/// the card is face down: the face is hidden and shows no image until showCardFace turns it.
/// Any old face is replaced. A missing frame leaves an empty face and a log line.
engine::Sprite* putCardFace(engine::Node* card, const std::string& image, bool visible);
/// The card's face, or nullptr.
engine::Sprite* cardFace(engine::Node* card);
/// Shows the card's face (the turn of a face-down card, which logs the face); false when it has none.
bool showCardFace(engine::Node* card);

}  // namespace screen_kit
