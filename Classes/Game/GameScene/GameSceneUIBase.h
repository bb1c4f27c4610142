// The level scene's third layer of concerns: the in-game interface. The
// countdown that becomes the score, the level number, the stored best score,
// the hats left with the hat button, the replay and home buttons; and the one
// place that writes the player's progress.
#pragma once

#include <cstdint>

#include "Game/GameScene/CardLayer.h"
#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LevelBanners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

class GameSceneUIBase : public GameTouchBase {
public:
    /// The interface file, laid over the playing field.
    static constexpr const char* UI_FILE = "Game/GameScene/GameSceneUI/GameSceneUI.csb";

    bool init() override;
    ~GameSceneUIBase() override;
    /// The frame, then the restart banner once an orange has died.
    void update(float dt) override;

    /// Handler of the hat (tag 9), replay (10), home (11), sound (12), help (13) and hint (14)
    /// buttons.
    void btnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    /// Dims the hat button and makes it ignore touches for the rest of the level.
    void turnOffBtnHat(engine::Ref* object);
    /// Stops the countdown where it is.
    void turnOffTiming(engine::Ref* object);
    /// Writes the records of the level just passed.
    void setLevelMessage(engine::Ref* object);
    /// Starts play: a pulse of the countdown, then touches and the countdown.
    void beginGame(engine::Ref* object);
    /// One countdown tick (`dt` is not used).
    void updateTime(float dt);
    /// The cards of this level's ideas the player has not seen yet, over the level, which
    /// waits under them; each is then marked seen. Nothing when all are seen.
    void showNewCards();
    /// `cards` over the level, which waits under them until a tap closes them; the first
    /// showing of each marks it seen.
    void showCards(const std::vector<const IdeaCard*>& cards, bool markSeen);
    /// The hint: the level's solution played as a demonstration, then the level afresh.
    void startHint();
    /// The P key: pauses the level, or lets a paused one go on, through the same
    /// application hooks as losing and regaining the screen.
    void pauseOrResume();

    /// What the countdown shows: the level's score if it is passed now.
    int32_t scoreNum = 0;
    engine::Label* textScore = nullptr;
    engine::Label* textHatNum = nullptr;
    /// The stored best score of this level ("TextHeightScore"); a pass that raises it shows it.
    engine::Label* textBest = nullptr;
    engine::ui::Button* hatButton = nullptr;
    /// The storm bar and the outcome banners, over the playing field.
    LevelBanners* levelBanners = nullptr;
    /// The cards over the level while they are up.
    CardLayer* cardLayer = nullptr;
    /// "?": this level's cards again (hidden on a level without cards).
    engine::ui::Button* helpButton = nullptr;
    /// The hint, shown after two failed tries of a level that ships a solution.
    engine::ui::Button* hintButton = nullptr;
    /// The hat button was pressed in this try.
    bool hatUsed = false;
    /// The cloud has come in this try.
    bool cloudCame = false;
    /// This try has been counted as failed (an orange died, or replay after the cloud).
    bool tryFailed = false;

protected:
    GameSceneUIBase() = default;
    /// Counts this try as failed, once.
    void failTry(bool orangeDied);
    /// Starts the storm bar.
    void onCloudAppeared(float secondsToPassTest) override;

private:
    /// Shapes every number the countdown will show, from its start down to 0.
    void prepareCountdown();
};
