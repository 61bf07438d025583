#pragma once
// The colours the tables share, and the atlases every table loads.
#include <array>

#include "engine/Types.h"

namespace screen_kit {

inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kBlack{0, 0, 0};
/// A button that cannot be tapped now (DEAL, REBET, PLAY), and the faces of hands not deciding.
inline constexpr engine::Color3B kGreyedButton{190, 190, 190};
/// The betting area the next chip goes to.
inline constexpr engine::Color3B kSelectedArea{10, 250, 10};
/// The text of the pull-out panels.
inline constexpr engine::Color3B kPanelText{238, 201, 0};

/// The atlases of the table frames, the chips and the cards.
inline constexpr std::array<const char*, 4> kTableAtlases{"Multihand_Template.plist", "Multihand_Game.plist",
                                                          "chipsAtlasBJ.plist", "playingCardsAtlas.plist"};

}  // namespace screen_kit
