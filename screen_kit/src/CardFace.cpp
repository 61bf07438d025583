#include "screen_kit/CardFace.h"

#include "engine/Platform.h"

namespace screen_kit {

namespace {
// The face of a card still face down: it keeps its image aside and shows none until the turn, so
// neither the screen nor anything that reads the tree can tell the card before the player can.
class FaceDown final : public engine::Sprite {
  public:
    std::string image;
};
}  // namespace

engine::Sprite* putCardFace(engine::Node* card, const std::string& image, bool visible) {
    if (!card) return nullptr;
    card->removeChildByTag(kCardFaceTag, true);
    engine::Sprite* face = nullptr;
    if (visible) {
        face = engine::Sprite::createWithSpriteFrameName(image);
    } else {
        auto* down = new FaceDown();
        down->autorelease();
        down->image = image;
        face = down;
    }
    if (!face) face = engine::Sprite::createEmpty();
    const engine::Size s = card->getContentSize();
    face->setAnchorPoint({0.5f, 0.5f});
    face->setPosition(0.5f * s.width, 0.5f * s.height);
    face->setVisible(visible);
    card->addChild(face, kCardFaceZ, kCardFaceTag);
    return face;
}

engine::Sprite* cardFace(engine::Node* card) {
    return card ? dynamic_cast<engine::Sprite*>(card->getChildByTag(kCardFaceTag)) : nullptr;
}

bool showCardFace(engine::Node* card) {
    engine::Sprite* face = cardFace(card);
    if (!face) return false;
    if (auto* down = dynamic_cast<FaceDown*>(face)) {
        if (!down->setSpriteFrame(down->image))
            engine::log("QMLOG table kit: no card face %s", down->image.c_str());
        engine::log("QMLOG table kit: card turned %s", down->image.c_str());
        down->image.clear();
    }
    face->setVisible(true);
    return true;
}

}  // namespace screen_kit
