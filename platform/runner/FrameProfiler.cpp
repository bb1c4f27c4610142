// Where each frame's time goes; see FrameProfiler.h.
#include "platform/runner/FrameProfiler.h"

#include <box2d/box2d.h>

#include <cstring>
#include <ctime>

#include "engine/director/Director.h"
#include "engine/physics/WorldStep.h"
#include "engine/trace/Dump.h"

namespace runner {

using engine::FramePhase;

// Splits each frame's time by stamping the monotonic clock at every phase the director reports and
// on both sides of each world step. startFrame() opens a frame, the two static observers gather
// stamps and sums, and the End phase turns them into a Frame, which is stored and then handed to
// onFrame. The constructor hands a raw pointer to this object to both observer slots, so the
// destructor has to clear them.
FrameProfiler::FrameProfiler() {
    engine::Director::instance().setPhaseObserver(&FrameProfiler::observe, this);
    engine::setWorldStepObserver(&FrameProfiler::observeStep, this);
}

FrameProfiler::~FrameProfiler() {
    engine::Director::instance().setPhaseObserver(nullptr, nullptr);
    engine::setWorldStepObserver(nullptr, nullptr);
}

int64_t FrameProfiler::nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void FrameProfiler::startFrame() {
    start_ = nowNs();
    std::memset(seen_, 0, sizeof seen_);
    stepNs_ = asideNs_ = 0;
}

void FrameProfiler::observe(FramePhase phase, void* self) {
    static_cast<FrameProfiler*>(self)->phase(phase);
}

void FrameProfiler::observeStep(b2World& world, float dt, bool before, void* self) {
    auto* p = static_cast<FrameProfiler*>(self);
    const int64_t now = nowNs();
    // The call after a step closes the interval that stepStart_ opened. Adding, not assigning,
    // lets several steps in one frame sum up.
    if (!before) {
        p->stepNs_ += now - p->stepStart_;
        return;
    }
    p->stepStart_ = now;
    if (p->onStep) {
        // NOTE: what onStep does (a benchmark's own work) is not the frame's.
        p->onStep(world, dt);
        p->stepStart_ = nowNs();
        p->asideNs_ += p->stepStart_ - now;
    }
}

void FrameProfiler::phase(FramePhase phase) {
    const int64_t now = nowNs();
    phaseStart_[int(phase)] = now;
    seen_[int(phase)] = true;
    if (phase != FramePhase::End) return;

    auto us = [](int64_t from, int64_t to) { return double(to - from) / 1000.0; };
    auto span = [&](FramePhase from, FramePhase to) {
        // Stamps of earlier frames stay in phaseStart_, so a phase not seen in this frame must
        // give 0 and not a difference from an old stamp.
        return seen_[int(from)] && seen_[int(to)] ? us(phaseStart_[int(from)], phaseStart_[int(to)])
                                                  : 0.0;
    };
    auto& director = engine::Director::instance();
    Frame f;
    f.index = director.getFrameIndex();
    f.gameTime = director.getGameTime();
    const int64_t start = start_ ? start_ : phaseStart_[int(FramePhase::Release)];
    const int64_t firstPhase = seen_[int(FramePhase::Actions)]
                                   ? phaseStart_[int(FramePhase::Actions)]
                                   : phaseStart_[int(FramePhase::Release)];
    f.inputUs = us(start, firstPhase);
    f.actionsUs = span(FramePhase::Actions, FramePhase::Updates);
    const double aside = double(asideNs_) / 1000.0;
    // Time spent in onStep comes out here and again out of frameUs. With 5000 us of updates, 1000
    // us aside and 3000 us of steps, updates is 4000 and levelRestUs 1000.
    const double updates = span(FramePhase::Updates, FramePhase::Timers) - aside;
    f.stepUs = double(stepNs_) / 1000.0;
    if (f.stepUs > updates) f.stepUs = updates;  // two clocks; never more than the whole
    f.levelRestUs = updates - f.stepUs;
    f.timersUs = span(FramePhase::Timers, FramePhase::SceneChange);
    f.sceneUs = span(FramePhase::SceneChange, FramePhase::Draw);
    f.drawUs = span(FramePhase::Draw, FramePhase::Release);
    f.releaseUs = span(FramePhase::Release, FramePhase::End);
    f.frameUs = us(start, now) - aside;
    f.endNs = now;
    if (b2World* world = engine::Dump::instance().world()) f.bodies = world->GetBodyCount();
    last_ = f;
    start_ = 0;
    stepNs_ = asideNs_ = 0;
    if (onFrame) onFrame(last_);
}

}  // namespace runner
