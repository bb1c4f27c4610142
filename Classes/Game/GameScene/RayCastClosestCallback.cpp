// Closest-hit ray cast: every fixture counts, sensors included.
#include "Game/GameScene/RayCastClosestCallback.h"

float RayCastClosestCallback::ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2& normal,
                                            float fraction) {
    hit = true;
    this->point = point;
    this->normal = normal;
    return fraction;
}
