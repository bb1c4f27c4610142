// The new-idea cards' pictures: a small scene for each idea, composed from the level
// sheets' own frames so that a card shows the thing as the level shows it. No text is
// drawn into them (the game writes each card's sentence under it).
#pragma once

#include <vector>

#include "FrameSet.h"
#include "UiArt.h"

namespace assetgen {

class CardArt {
public:
    /// Picture size of every idea (the card's panel is larger).
    static constexpr int kWidth = 300, kHeight = 150;
    /// Game/GameScene/Cards/Card.png and one <name>.png per idea, from the level sheets.
    static void addAll(PictureMap& out, const std::vector<FrameSet>& sheets);
};

}  // namespace assetgen
