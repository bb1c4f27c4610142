// The sign over a paused game: the frozen screen dimmed, "Paused" over it.
// The director draws it over whatever screen is running while the game is in
// the background or paused by hand.
#pragma once

#include "engine/scene/Scene.h"

class PausedOverlay : public engine::LayerColor {
public:
    /// The text in the middle of the screen.
    static constexpr const char* TEXT = "Paused";
    /// The text's size and height on the screen: above the middle, where a level's pass
    /// and restart banners are, and below its HUD strip (y 575 up).
    static constexpr float TEXT_SIZE = 72, TEXT_Y = 530;

    static PausedOverlay* create();
    bool init() override;

private:
    PausedOverlay() = default;
};
