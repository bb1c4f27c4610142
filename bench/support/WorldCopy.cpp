// A bare copy of a Box2D world; see WorldCopy.h.
#include "bench/support/WorldCopy.h"

#include <unordered_map>
#include <vector>

namespace bench {
namespace {

// Reads the source through its getters and lets CreateFixture build a new fixture on `to`, so the
// two worlds share no shape. User data is not carried over.
void copyFixture(const b2Fixture* f, b2Body* to) {
    b2FixtureDef def;
    def.shape = f->GetShape();  // the new fixture clones it
    def.density = f->GetDensity();
    def.friction = f->GetFriction();
    def.restitution = f->GetRestitution();
    def.restitutionThreshold = f->GetRestitutionThreshold();
    def.isSensor = f->IsSensor();
    def.filter = f->GetFilterData();
    to->CreateFixture(&def);
}

}  // namespace

// The state goes in through the definition, so a sleeping body is created asleep, and neither
// adding fixtures nor adding joints wakes it. Fixtures come next and the mass last, an order the
// mass depends on.
b2Body* copyBody(const b2Body& body, b2World& into) {
    const b2Body* b = &body;
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.allowSleep = b->IsSleepingAllowed();
    def.awake = b->IsAwake();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = into.CreateBody(&def);
    // The fixture list runs newest first; creating oldest first keeps its order.
    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) copyFixture(*it, copy);
    // CreateFixture recomputes the mass from the densities, which would lose a mass set by hand on
    // the source, so the source's own figures are written after the last fixture. Box2D ignores
    // SetMassData on bodies that are not dynamic.
    if (def.type == b2_dynamicBody) {
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return copy;
}

// `a` and `b` must already live in `into`. Anchors and axes are copied in body coordinates, so the
// bodies' present places do not matter.
b2Joint* copyJoint(const b2Joint& joint, b2Body* a, b2Body* b, b2World& into) {
    const b2Joint* j = &joint;
    switch (j->GetType()) {
        case e_revoluteJoint: {
            auto* r = static_cast<const b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = a, def.bodyB = b;
            def.collideConnected = j->GetCollideConnected();
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            // Taken from the joint, not from the present pose: with A at 0, B now at 0.8 and a
            // reference of 0.5, the copy also reads a joint angle of 0.3, and its limits keep
            // their meaning.
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            return into.CreateJoint(&def);
        }
        case e_wheelJoint: {
            auto* w = static_cast<const b2WheelJoint*>(j);
            b2WheelJointDef def;
            def.bodyA = a, def.bodyB = b;
            def.collideConnected = j->GetCollideConnected();
            def.localAnchorA = w->GetLocalAnchorA();
            def.localAnchorB = w->GetLocalAnchorB();
            def.localAxisA = w->GetLocalAxisA();
            def.enableLimit = w->IsLimitEnabled();
            def.lowerTranslation = w->GetLowerLimit();
            def.upperTranslation = w->GetUpperLimit();
            def.enableMotor = w->IsMotorEnabled();
            def.motorSpeed = w->GetMotorSpeed();
            def.maxMotorTorque = w->GetMaxMotorTorque();
            def.stiffness = w->GetStiffness();
            def.damping = w->GetDamping();
            return into.CreateJoint(&def);
        }
        default:
            // Nothing has been created at this point; copyWorld counts the null as a skipped
            // joint.
            return nullptr;
    }
}

// Bodies are made before joints, since each joint needs both of its copied ends. Contacts are not
// copied; the new world finds its own when it steps.
std::unique_ptr<b2World> copyWorld(const b2World& world, int* skippedJoints) {
    auto copy = std::make_unique<b2World>(world.GetGravity());
    // Set while the world is still empty: turning sleep off later would wake its bodies.
    copy->SetAllowSleeping(world.GetAllowSleeping());
    copy->SetWarmStarting(world.GetWarmStarting());
    copy->SetContinuousPhysics(world.GetContinuousPhysics());
    copy->SetSubStepping(world.GetSubStepping());
    // The body list runs newest first; creating oldest first keeps its order.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::unordered_map<const b2Body*, b2Body*> made;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) made[*it] = copyBody(**it, *copy);
    std::vector<const b2Joint*> joints;
    for (const b2Joint* j = world.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    int skipped = 0;
    // Oldest first, as with the bodies, because CreateJoint also puts the newest at the head of
    // the list.
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        // Box2D hands out a joint's bodies through non-const accessors only.
        auto* j = const_cast<b2Joint*>(*it);
        if (!copyJoint(*j, made[j->GetBodyA()], made[j->GetBodyB()], *copy)) ++skipped;
    }
    if (skippedJoints) *skippedJoints = skipped;
    return copy;
}

}  // namespace bench
