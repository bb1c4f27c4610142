// The sign over a paused game: the frozen screen dimmed, "Paused" in the middle.
// The director draws it over whatever screen is running while the game is in
// the background or paused by hand.
#pragma once

#include "engine/scene/Scene.h"

class PausedOverlay : public engine::LayerColor {
public:
    /// The text in the middle of the screen.
    static constexpr const char* TEXT = "Paused";

    static PausedOverlay* create();
    bool init() override;

private:
    PausedOverlay() = default;
};
