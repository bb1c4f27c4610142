// What the level tells the player about its outcome: the storm bar that empties
// from the cloud's appearance to the pass test, the banner of a passed level
// (score, best, "NEW BEST") and the banner saying the level starts again. Laid
// out in an interface file; this node only fills in and shows its parts.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class LevelBanners : public engine::Node {
public:
    /// The interface file: "StormBar" (with "StormBarFill"), "PassBanner" (with
    /// "PassTitle", "PassScore", "PassBest", "NewBest", "PassStar1" to "PassStar3" and
    /// "PassHinted"), "RestartBanner" and "RefusedBanner", all hidden.
    static constexpr const char* UI_FILE = "Game/GameScene/GameSceneUI/Banners.csb";

    static LevelBanners* create();
    bool init() override;

    /// Shows the storm bar full; it empties in `seconds`, when the pass test comes.
    void startStorm(float seconds);
    /// What the pass banner says.
    struct Pass {
        int level, score, best;
        bool newBest;
        int stars;    // 1 to 3
        bool hinted;  // passed after the level's hint
    };
    /// The level is passed: hides the storm bar, shows the pass banner.
    void showPassed(const Pass& pass);
    /// An orange died: hides the storm bar, shows that the level starts again.
    void showRestart();

    /// The level cannot be played: hides the storm bar, shows "This level could not be loaded".
    void showRefused();

    /// "passed", "restart", "refused" or "" (for the dump).
    const std::string& shownBanner() const { return shown_; }
    /// The storm bar's fill, 1 (full) to 0, or -1 while the bar is hidden.
    float stormLeft() const;

private:
    LevelBanners() = default;
    void hideStorm();
    /// Shows `banner` with a short pop.
    void pop(engine::Node* banner);

    engine::Node* stormBar_ = nullptr;
    engine::Node* stormFill_ = nullptr;
    engine::Node* passBanner_ = nullptr;
    engine::Node* restartBanner_ = nullptr;
    engine::Node* refusedBanner_ = nullptr;
    std::string shown_;
};
