// The new-idea cards over a level: the dimmed level, one card for each idea (its
// picture and its sentence), side by side, a row of three at most. It takes every
// touch; a tap lets it go.
#pragma once

#include <functional>
#include <vector>

#include "Game/GameScene/LevelCards.h"
#include "engine/scene/Scene.h"

class CardLayer : public engine::LayerColor {
public:
    /// The panel every card is drawn on.
    static constexpr const char* PANEL = "Game/GameScene/Cards/Card.png";
    /// Cards `cards`; `dismissed` is called once, by the tap that closes them.
    static CardLayer* create(std::vector<const IdeaCard*> cards, std::function<void()> dismissed);
    bool init() override;

    /// Closes the cards (what a tap does).
    void dismiss();
    const std::vector<const IdeaCard*>& cards() const { return cards_; }
    /// Where card `i` of `count` stands on the screen.
    static engine::Vec2 placeOf(size_t i, size_t count);

private:
    CardLayer() = default;
    std::vector<const IdeaCard*> cards_;
    std::function<void()> dismissed_;
};
