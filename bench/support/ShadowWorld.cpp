// A world that follows a game's world step by step; see ShadowWorld.h.
#include "bench/support/ShadowWorld.h"

#include <cstring>
#include <unordered_set>

#include "bench/support/WorldCopy.h"

namespace bench {
namespace {

// Compares bits, not values: 0.0 and -0.0 count as different, so the shadow takes over even the
// sign of a zero.
bool same(const b2Vec2& a, const b2Vec2& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameFilter(const b2Filter& a, const b2Filter& b) {
    return a.categoryBits == b.categoryBits && a.maskBits == b.maskBits &&
           a.groupIndex == b.groupIndex;
}

// Box2D offers no public count of a body's fixtures, so the list is walked.
int fixtureCount(const b2Body& b) {
    int n = 0;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace

// The world starts empty with the game's gravity, and the first sync fills it through the same
// path as later ones.
ShadowWorld::ShadowWorld(const b2World& game)
    : game_(&game), world_(std::make_unique<b2World>(game.GetGravity())) {
    sync(game);
}

ShadowWorld::~ShadowWorld() = default;

// Joints come last because a shadow joint is attached to shadow bodies, which must all exist by
// then.
void ShadowWorld::sync(const b2World& game) {
    b2World& w = *world_;
    if (!same(w.GetGravity(), game.GetGravity())) w.SetGravity(game.GetGravity());
    w.SetAllowSleeping(game.GetAllowSleeping());
    w.SetWarmStarting(game.GetWarmStarting());
    w.SetContinuousPhysics(game.GetContinuousPhysics());
    w.SetSubStepping(game.GetSubStepping());

    // Bodies the game made since (oldest first, as it made them), and the state of the others.
    seen_.clear();
    for (const b2Body* b = game.GetBodyList(); b; b = b->GetNext()) seen_.push_back(b);
    std::unordered_set<const b2Body*> alive(seen_.begin(), seen_.end());
    // Keys of bodies the game has destroyed are only compared as addresses here, not followed.
    // Destroying a shadow body frees its joints too, so joints_ can hold dangling pointers until
    // syncJoints clears them.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (alive.count(it->first)) {
            ++it;
            continue;
        }
        w.DestroyBody(it->second);  // its joints go with it
        it = bodies_.erase(it);
    }
    // Box2D puts a new body at the head of its list. With A, B, C made in turn the list reads C,
    // B, A; walking it backwards copies A, B, C and gives the shadow list the same order.
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        auto found = bodies_.find(*it);
        if (found == bodies_.end())
            bodies_.emplace(*it, copyBody(**it, w));
        else
            syncBody(**it, *found->second);
    }
    syncJoints(game);
}

void ShadowWorld::syncBody(const b2Body& from, b2Body& to) {
    if (fixtureCount(from) != fixtureCount(to)) {
        // The game changed the body's fixtures: make it again.
        b2Body* made = copyBody(from, *world_);
        // `to` is dangling after this call, hence the return. The old body's joints are freed with
        // it and syncJoints makes them again on the new body.
        world_->DestroyBody(&to);
        bodies_[&from] = made;
        return;
    }
    // The order of the setters matters: SetType and SetFixedRotation can reset velocities and
    // SetType wakes the body, so the awake state and the velocities are set further down.
    if (to.GetType() != from.GetType()) to.SetType(from.GetType());
    if (to.IsEnabled() != from.IsEnabled()) to.SetEnabled(from.IsEnabled());
    if (to.IsBullet() != from.IsBullet()) to.SetBullet(from.IsBullet());
    if (to.IsFixedRotation() != from.IsFixedRotation()) to.SetFixedRotation(from.IsFixedRotation());
    if (to.GetGravityScale() != from.GetGravityScale()) to.SetGravityScale(from.GetGravityScale());
    if (to.GetLinearDamping() != from.GetLinearDamping())
        to.SetLinearDamping(from.GetLinearDamping());
    if (to.GetAngularDamping() != from.GetAngularDamping())
        to.SetAngularDamping(from.GetAngularDamping());
    // NOTE: only what differs is set: setting a place moves the body's proxies in the
    // broad phase, which a step that tracks the game's does not need.
    if (!same(to.GetPosition(), from.GetPosition()) || to.GetAngle() != from.GetAngle())
        to.SetTransform(from.GetPosition(), from.GetAngle());
    // Putting a body to sleep zeroes its velocities, while setting a non-zero velocity wakes it.
    // Sleep is therefore settled first and the velocities are compared afterwards.
    if (to.IsAwake() != from.IsAwake()) to.SetAwake(from.IsAwake());
    if (!same(to.GetLinearVelocity(), from.GetLinearVelocity()))
        to.SetLinearVelocity(from.GetLinearVelocity());
    if (to.GetAngularVelocity() != from.GetAngularVelocity())
        to.SetAngularVelocity(from.GetAngularVelocity());
    // Fixtures in the same order (both lists newest first).
    b2Fixture* t = to.GetFixtureList();
    // Fixtures are paired by their place in the list, not by a stored map; the equal counts
    // checked above make both lists end together.
    for (const b2Fixture* f = from.GetFixtureList(); f && t; f = f->GetNext(), t = t->GetNext()) {
        if (t->IsSensor() != f->IsSensor()) t->SetSensor(f->IsSensor());
        if (!sameFilter(t->GetFilterData(), f->GetFilterData()))
            t->SetFilterData(f->GetFilterData());
        if (t->GetFriction() != f->GetFriction()) t->SetFriction(f->GetFriction());
        if (t->GetRestitution() != f->GetRestitution()) t->SetRestitution(f->GetRestitution());
    }
}

// Works in three passes: drop entries that no longer hold, copy the joints without an entry, then
// carry over motor settings.
void ShadowWorld::syncJoints(const b2World& game) {
    std::unordered_set<const b2Joint*> alive, shadowed;
    for (const b2Joint* j = game.GetJointList(); j; j = j->GetNext()) alive.insert(j);
    // The joints the shadow world still has. A pointer from joints_ must be found in this set
    // before it is followed, since its joint may have been freed with a body.
    for (const b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) shadowed.insert(j);
    // A shadow joint goes with its body when that is destroyed or made again.
    for (auto it = joints_.begin(); it != joints_.end();) {
        const bool kept = it->second && shadowed.count(it->second);
        // An entry stays when the game's joint lives and its shadow does too, or when the entry is
        // null, so that a joint without a copy is not tried again at each sync. If only the shadow
        // is gone, the entry is erased and the joint is copied again below.
        if (alive.count(it->first) && (kept || !it->second)) {
            ++it;
            continue;
        }
        if (kept) world_->DestroyJoint(it->second);
        it = joints_.erase(it);
    }
    // Collected newest first and copied in reverse, so that joints are created in the game's
    // order, as with bodies.
    std::vector<const b2Joint*> made;
    for (const b2Joint* j = game.GetJointList(); j; j = j->GetNext())
        if (!joints_.count(j)) made.push_back(j);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        auto* j = const_cast<b2Joint*>(*it);  // Box2D hands out bodies through non-const calls only
        joints_[*it] = copyJoint(*j, bodies_[j->GetBodyA()], bodies_[j->GetBodyB()], *world_);
    }
    for (auto& [from, to] : joints_) {
        // The type test guards the static_casts below; null entries have nothing to update.
        if (!to || from->GetType() != to->GetType()) continue;
        if (from->GetType() == e_revoluteJoint) {
            auto* f = static_cast<const b2RevoluteJoint*>(from);
            auto* t = static_cast<b2RevoluteJoint*>(to);
            if (t->IsMotorEnabled() != f->IsMotorEnabled()) t->EnableMotor(f->IsMotorEnabled());
            if (t->GetMotorSpeed() != f->GetMotorSpeed()) t->SetMotorSpeed(f->GetMotorSpeed());
        } else if (from->GetType() == e_wheelJoint) {
            auto* f = static_cast<const b2WheelJoint*>(from);
            auto* t = static_cast<b2WheelJoint*>(to);
            if (t->IsMotorEnabled() != f->IsMotorEnabled()) t->EnableMotor(f->IsMotorEnabled());
            if (t->GetMotorSpeed() != f->GetMotorSpeed()) t->SetMotorSpeed(f->GetMotorSpeed());
        }
    }
}

// Advances only the shadow, with 8 velocity and 3 position iterations. It does not sync, so
// changes made in the game must be brought over by sync() beforehand.
void ShadowWorld::step(float dt) {
    world_->Step(dt, 8, 3);
}

}  // namespace bench
