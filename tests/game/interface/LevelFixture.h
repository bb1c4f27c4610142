// Test fixture for the in-game interface: a level scene built from the
// interface fixture files (the level's own content is absent there, so the
// playing field is empty), with time driven frame by frame.
#pragma once

#include <string>

#include "Game/GameScene/GameScene.h"
#include "Game/GameScene/GameSceneUIBase.h"
#include "Game/GameScene/LevelCards.h"
#include "LevelRecords.h"
#include "engine/scene/Label.h"
#include "engine/store/Store.h"
#include "game/screens/ScreenFixture.h"

namespace interface_test {

class LevelTest : public screen_test::ScreenTest {
protected:
    /// Shows a new level scene for `level`; `opened` is the game time it started running.
    /// Unless `withCards`, every new-idea card counts as seen, so that none holds the level.
    GameSceneUIBase* openLevel(int level, bool withCards = false) {
        if (!withCards)
            for (const IdeaCard& card : LevelCards::all())
                engine::Store().setInteger(cardSeenKey(card.name), 1);
        nowPlayLevelNum = level;
        show(GameScene::createScene());
        opened = now();
        return runningLayer<GameSceneUIBase>();
    }
    /// Runs frames until the game time reaches `t` (to the frame).
    void runUntil(double t) {
        while (now() < t - 1e-6) frame(1.0 / 60);
    }
    /// A named node of the running scene.
    engine::Node* node(const std::string& name) const {
        return screen_test::findNode(running(), name);
    }
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<engine::Label*>(node(name));
        return label ? label->getString() : "<no " + name + ">";
    }

    double opened = 0;
};

}  // namespace interface_test
