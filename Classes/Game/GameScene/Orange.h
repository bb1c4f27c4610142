// The orange the player protects: a container sprite holding the visible orange
// (and, for some kinds, its own hat), a dynamic circle body made by the map node,
// three states and the prepared animations of pain, hat, win and death. An own
// hat keeps to the head through the fear and the win: it plays its own pictures
// of those poses ("hate<n>_<frame>.png") in step with the orange's frames.
#pragma once

#include <box2d/box2d.h>

#include <functional>

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

class Orange : public engine::Sprite {
public:
    /// A new orange of `kind` (1 to 5; others behave like 2), or null.
    static Orange* create(int kind);
    bool init() override;
    ~Orange() override;

    /// Stores the world and the orange's body (not owned).
    void setWorldAndBody(b2World* world, b2Body* body);

    /// Kind 1 only: plays one of the two idle sets twice.
    void runInitAction();
    /// Builds the pain animation (tag 1).
    void createPainAction();
    /// Builds the slow (tag 5) and fast (tag 6) death sequences.
    void createDieAction();
    /// Builds the win sequences without (tag 3) and with (tag 4) the player's hat.
    void createWinAction();
    /// Builds the hat-on animation (tag 2).
    void createHatAction();

    /// Puts the player's hat on: the orange becomes immune to death and fear.
    void runWearHatAction();
    /// Plays the pain reaction, only while nothing else runs on the visible sprite.
    void runPainAction();
    /// Plays the win sequence for the current state.
    void runWinAction();
    /// Starts the slow death (dying frames, then fall and flight).
    void runSlowlyDieActionAction();
    /// Starts the fast death (fall and flight).
    void runFastDieAction();
    /// Starts the fear reaction once; it never ends by itself.
    void runFearAction();
    /// Applies `force` (newtons) at the body's centre; nothing without a body.
    void SetApplyForce(b2Vec2 force);

    /// The visible orange's box in world coordinates, centred on its position.
    engine::Rect getBoundingBox() const override;
    /// The body, or null before placement and after death.
    b2Body* getOrangeBody() { return orangeBody; }
    /// The radius of every orange, in pixels.
    static float getRadius() { return 38.0f; }
    /// The body's world centre in pixels, or (0, 0) without a body.
    engine::Vec2 GetPosition();

    /// The sprite that shows every frame of the orange.
    engine::Sprite* getOrangeSprite() const { return orangeSprite; }
    /// The orange's own hat, or null (kinds 1 and 2, or after it fell off).
    engine::Sprite* getHatSprite() const { return hatSprite; }

    /// Called on every change of orangeState after the orange is built.
    static std::function<void(Orange*, int oldState, int newState)> stateObserver;

    /// 1 alive, 2 wearing the player's hat, 0 dead.
    int orangeState = 1;

protected:
    Orange() = default;

    engine::Sprite* orangeSprite = nullptr;
    engine::Sprite* hatSprite = nullptr;
    int orangeKind = 2;
    engine::Action* slowlyDieAction = nullptr;
    engine::Action* fastDieAction = nullptr;
    engine::Action* winAction = nullptr;
    engine::Action* hatAction = nullptr;
    engine::Action* winWithHatAction = nullptr;
    engine::Action* painAction = nullptr;
    b2World* world = nullptr;
    b2Body* orangeBody = nullptr;

private:
    void setState(int state);
    /// The own hat's number in its pictures' names ("hate<n>.png"), 0 without one.
    int hatNumber() const;
    /// True when the sheets hold the own hat's picture for every posed frame.
    bool hatHasPoses() const;
    /// The own hat's animation of its pictures for the orange frames `from`..`to`.
    engine::Action* hatPoses(int from, int to, unsigned loops = 1) const;
    /// Runs `sequence` on the own hat, beside the orange's own animation of the same poses.
    void runOnHat(engine::Action* sequence);
    /// Stops the own hat's poses and puts it back on the standing head with its own picture.
    void resetHat();
    /// Drops the own hat as a ghost body at `position` (metres), its sprite at `z`.
    void dropHat(b2Vec2 position, int z);
    /// Death step: the body goes; the node stays where it is, upright.
    void removeBody();
    /// Death step: the endless flight loop and the rise above the screen.
    void startFlight();
};
