#pragma once

namespace tb {

class Scene;

// A platform service that takes part in the frame (physics, tweens, rendering, audio,
// the window, the user-interface event system). The Engine calls these at fixed places
// of its frame; see Engine::Frame for the order and the reasons.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* name() const = 0;

    // Before the clock advances: window and device events; may push pointer samples.
    virtual void PollEvents() {}
    // One physics step, after every FixedUpdate of that step, callbacks included.
    virtual void FixedStep(float dt) { (void)dt; }
    // Pointer and key events of this frame go to their handlers.
    virtual void DispatchInput() {}
    // Tweens and animators, after Update and the routines.
    virtual void Animate(float dt) { (void)dt; }
    // After LateUpdate, before rendering: follow transforms (audio listener, sources).
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // A scene is about to be torn down (drop references into it).
    virtual void SceneUnloading(Scene& scene) { (void)scene; }
};

}  // namespace tb
