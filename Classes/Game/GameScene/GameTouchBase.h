// The level scene's second layer of concerns: touch placement of the held
// object, the frame loop, the contact rules, the hazards and the outcome.
//
// The world is locked while it steps, and BeginContact runs inside the step:
// nothing here creates or destroys a body from a contact. Every such effect is
// queued to a timed action that runs after the step.
//
// The class spans several sources by concern: the frame, placement, cloud and
// outcome (GameTouchBase.cpp), the contact rules (...Contacts.cpp), the lasers
// (...Lasers.cpp) and the explosives and glass breaking (...Explosives.cpp).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Game/GameScene/DropRefusal.h"
#include "Game/GameScene/GameLoadingBase.h"
#include "Game/GameScene/TurnedBox.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventListener.h"
#include "engine/physics/FixedStep.h"
#include "engine/scene/Label.h"
#include "engine/trace/Trace.h"

class RayCastClosestCallback;

class GameTouchBase : public GameLoadingBase, public b2ContactListener {
public:
    /// The tint of a held object that may not be released where it is.
    static constexpr engine::Color3B BLOCKED_TINT{223, 80, 80};
    /// The tint of a held object that may be released.
    static constexpr engine::Color3B FREE_TINT{255, 255, 255};

    bool init() override;
    ~GameTouchBase() override;

    /// The frame: the world's fixed steps, each followed by sprites onto bodies and the
    /// checks that judge it; then the held object's tint and guide lines.
    void update(float dt) override;
    /// Draws the level, then the physics debug drawing over it while that is on.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               float parentOpacity) override;

    // Touch hooks, bound to `touchListener`.
    /// Claims the touch while an object is held.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Drags the held object by the finger's motion, inside the allowed band.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// Drops the held object where it is, if it may go there.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// True if the held object may be released where it is (or nothing is held); tints it.
    bool updateCheckAllowFall();
    /// Draws the dashed guide lines from the held object's edges to what lies below.
    void updateAiderLine();
    /// One dashed vertical line from `a` down to `b` on the guide-line node.
    void drawLine(engine::Vec2 a, engine::Vec2 b);
    /// Puts every moving body's display node on its body's centre of mass.
    void updateSptPoint();
    /// Lasers against bullets, oranges, bombs and fire crackers; oranges that fell off.
    void checkLaserAndBullectAndOrange();
    /// Re-aims the laser beams (never on level 1).
    void updateLaser();
    /// Aims `machine`'s beam to the first body it meets and puts its spark there; the
    /// second machine's beam goes on reflecting at glass.
    void createMachineLaser(engine::Sprite* machine);
    /// Beam `n` (2 to 5) reflects the beam that `callback` ended, if it ended on a glass
    /// pane; `incomingRotation` is that beam's rotation. Unused beams are parked.
    void updateRays(const RayCastClosestCallback& callback, int n, float incomingRotation);
    /// On level 5, wind puffs lift the oranges they touch.
    void checkWindAndOther();

    /// The hat button: ends placing, hats every orange, the cloud 2 s later.
    void btnHatCallBack();
    /// The cloud crosses the screen for 15 s after a 4 s wait, raining bullets.
    void appearCloud();
    /// Makes ahead what the rain and the hazards it sets off make: bullets, explosions,
    /// glass breaks, and room for their actions and timers. The rain then allocates nothing.
    void prepareRain();
    /// Makes every explosive's sequences ahead.
    void prepareExplosions();
    /// Makes every standing pane's cracking sequences and shards ahead; returns the shards.
    size_t prepareGlassBreaks();
    /// On a level whose bomb blasts kill, the ring where an orange would die around the
    /// held bomb and every bomb lying, until the rain (drawn from the kill rule itself).
    void updateDangerZone();
    /// True on a level where a bomb's blast kills the oranges it reaches, where its rule holds.
    static bool blastCanKill(int level);
    /// Three bullets under the cloud (the elapsed time is ignored).
    void appearBullet(float);
    /// Passed if no orange was caught and none is dead: win, records, next level in 5 s.
    void checkIsPassLevels();
    /// "PlayAgain": a fresh scene of the same level.
    void playAgain(engine::Ref* object);

    /// The contact rules (called inside the world step).
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// A kind-2 orange's pain, while no orange was caught.
    virtual void runOrangePainAction(b2Body* body);
    /// A bullet's hit: the orange spins slower and starts its slow death.
    virtual void runOrangeFearAction(b2Body* body);
    /// The bouncing bed's bounce.
    virtual void runBouncingBedAction();
    /// A bomb's explosion; "slow" burns the fuse first. Ignored while it burns or explodes.
    virtual void runBombExplosion(b2Body* body, std::string mode);
    /// A fire cracker's explosion; "slow" burns the fuse first. Ignored while it burns or
    /// explodes.
    virtual void runFireCracker(b2Body* body, std::string mode);
    /// A glass pane cracks and shatters into its shards; "fast" shows only the last crack.
    /// Ignored while the pane cracks.
    virtual void runGlassBreak(b2Body* body, std::string mode);

    /// The seconds between the last drop and the cloud on `level`.
    static float hazardDelayForLevel(int level);
    /// The "scene" section of the dump.
    engine::Trace::Json describeScene() const;

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    int32_t orangesAlive = 0;
    /// The hint's demonstration: the level's solution plays it; its pass is not the
    /// player's (no records), and the level then starts afresh. Set before init.
    bool demonstration = false;
    /// Play has begun: the level takes touches (the player's, or the demonstration's).
    bool touchesOpen = false;
    /// The danger zones of bombs (made on the levels whose blasts kill).
    engine::DrawNode* dangerZone = nullptr;
    /// The cloud has appeared.
    bool rainStarted = false;
    /// Why the held object may not go where it is, as the last check found.
    DropRefusal dropRefusal = DropRefusal::None;
    /// The sentence saying so, beside the held object while it is red.
    engine::Label* refusalSign = nullptr;

protected:
    GameTouchBase() = default;
    /// The hazards after the last drop.
    void startHazards();
    /// The cloud has just appeared; the pass test comes `secondsToPassTest` later.
    virtual void onCloudAppeared(float secondsToPassTest) { (void)secondsToPassTest; }

private:
    /// Makes the released object's body according to its kind.
    void makeBodyForDrop(engine::Sprite* sprite, engine::Vec2 p);
    /// The held object's tint and the sign beside it for `reason`; false unless None.
    bool showRefusal(DropRefusal reason);
    /// F3 switches the physics debug drawing, for this level and the next ones.
    void switchDebugDraw();

    // Lasers.
    /// Beams and sparks `n` to 6 go below the screen.
    void parkLasersFrom(int n);
    /// True when the circle meets one of the seven beams, each a turned rectangle (as
    /// beamBoxes holds them).
    bool circleMeetsBeam(engine::Vec2 centre, float radius) const;
    /// True when the circle meets one of the seven beams' bounding boxes.
    bool circleMeetsBeamBox(engine::Vec2 centre, float radius) const;

    // Explosives.
    /// True while an explosive's node runs its fuse or its explosion.
    static bool isExploding(const engine::Node* node);
    /// The fuse (slow), blast and explosion sequence of a bomb or a fire cracker.
    void runExplosive(b2Body* body, const std::string& mode, bool isBomb);
    /// That sequence, not yet run.
    engine::Sequence* makeExplosion(b2Body* body, engine::Node* node, const std::string& mode,
                                    bool isBomb);
    /// The blast of a fire cracker, or a bomb, whose node is `node`.
    void blastFireCracker(engine::Node* node);
    void blastBomb(engine::Node* node);
    /// Pushes `body` away from `centre` if its node meets the blast's reach.
    void applyBlastForce(b2Body* body, engine::Vec2 centre, float base);
    /// The pane's end: sound, out of the lists, body and picture gone, shards made.
    void shatterGlass(b2Body* body, const std::string& mode);
    /// A pane's cracking sequence, then its end; not yet run.
    engine::Sequence* makeGlassBreak(b2Body* body, const std::string& mode);

    /// The beams as turned rectangles, taken at the start of each laser check (only
    /// updateLaser moves the beams, after the check), so each turn is worked out once.
    TurnedBox beamBoxes[7];
    size_t beamBoxCount = 0;
    /// The two sequences ("slow" and "fast") of an explosive or a pane, made ahead.
    struct PreparedEffect {
        b2Body* body;
        engine::RefPtr<engine::Action> slow, fast;
    };
    std::vector<PreparedEffect> preparedExplosions;
    std::vector<PreparedEffect> preparedGlassBreaks;
    /// The glass panes as turned rectangles, taken when the beams are aimed (their
    /// storage is kept from frame to frame: no allocation in the rain).
    std::vector<TurnedBox> paneBoxes;
    /// The wind puffs that hit an orange this frame (level 5), kept likewise.
    std::vector<engine::Sprite*> windHits;
    /// Turns frame times into whole physics steps.
    engine::FixedStep physicsClock;
};
