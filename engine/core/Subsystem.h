#pragma once

// An engine package that takes part in the frame (physics, input, audio, rendering, stored settings).
// The runtime calls them in the order they were added, at fixed points of the frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void FrameStart() {}             // step 1, first of all, before posted work (the recorder)
    virtual void BeginFrame() {}             // step 1, after posted work, before pending Starts
    virtual void FixedStep(float /*dt*/) {}  // step 2, after every FixedUpdate of the step
    virtual void LateFrame() {}              // step 5, after LateUpdate
    virtual void Render() {}                 // step 6, skipped when headless
    virtual void EndFrame() {}               // step 7, last of the frame
    virtual void SceneUnloaded() {}          // after the old scene's objects are gone
};
