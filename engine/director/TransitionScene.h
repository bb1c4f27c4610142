// Scene transitions: a fade through black and a cross-fade. While one runs the
// outgoing scene is frozen, the incoming one already runs, and touches are ignored.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    enum class Kind { Fade, CrossFade };

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    Kind getKind() const { return kind_; }
    /// 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               float parentOpacity) override;

protected:
    TransitionScene(Kind kind, float duration, Scene* scene);
    bool initTransition();

private:
    Kind kind_;
    double duration_, elapsed_ = 0;
    RefPtr<Scene> in_, out_;
    bool finished_ = false;
};

/// Fades the running scene to black, then `scene` in from black.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);

private:
    using TransitionScene::TransitionScene;
};

/// Blends from the running scene into `scene`.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);

private:
    using TransitionScene::TransitionScene;
};

}  // namespace engine
