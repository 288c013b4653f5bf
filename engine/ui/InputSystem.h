#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/rig/AxisSource.h"
#include "engine/ui/InputAxis.h"
#include "engine/ui/InputFeed.h"
#include "engine/ui/Touch.h"

struct WindowEvent;

// Touches, keys and named axes of one runtime. The window layer (or a test) feeds raw pointer and key
// events between frames; at the start of each frame they become this frame's touch list and key states,
// so everything the game reads in a frame agrees. Needs no window: headless runs feed it directly.
//
// Pointers are fed in window pixels (top left, y down, as the window reports them) and read back as
// touches in screen pixels from the bottom left, y up.
class InputSystem : public Subsystem, public AxisSource {
public:
    // Registers itself as the camera rig's standard axes unless something else already is.
    InputSystem();
    static InputSystem& Current();

    // --- feeding, between frames
    // A pointer (finger, or the mouse as finger 0) pressed, moved while down, or lifted. A lift that
    // arrives before its press was seen is kept for the next frame, so a quick tap still reads as a
    // press and then a release.
    void FeedPointer(int id, glm::vec2 windowPosition, bool down);
    void CancelPointer(int id);
    void CancelAllPointers();
    // Key names are the window's ("A", "Left", "Space"), compared without regard to case.
    void FeedKey(const std::string& name, bool down);
    void ReleaseAllKeys();
    // Keys, mouse button 1, fingers (given the lowest free finger ids), focus loss and resizes.
    void Feed(const WindowEvent& event);
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screenSize_; }

    // An on-screen control (the flight joystick) feeding a named axis: of it and the keys, the one
    // further from 0 wins.
    void SetVirtualAxis(const std::string& name, float value);
    void ClearVirtualAxis(const std::string& name);

    // --- reading, during a frame
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside 0..touchCount-1.
    const Touch& GetTouch(int index) const;
    bool GetKey(const std::string& name) const;
    bool GetKeyDown(const std::string& name) const;  // pressed since the last frame
    bool GetKeyUp(const std::string& name) const;    // released since the last frame
    // "Horizontal" (Left/Right, A/D), "Vertical" (Down/Up, S/W), "Horizontal2" (J/L), "Vertical2"
    // (K/I), eased, -1..1, plus any virtual axis. Unknown names read 0 (warned once a name).
    float GetAxis(const std::string& name) const override;
    float GetAxisRaw(const std::string& name) const;
    glm::vec2 mousePosition() const { return mouse_; }  // screen pixels, y up

    glm::vec2 WindowToScreen(glm::vec2 windowPosition) const;
    glm::vec2 ScreenToWindow(glm::vec2 screenPosition) const;

    void BeginFrame() override;

    // --- recording and replay
    // Told of each feed that comes from outside the game's code, with the frame that reads it: a feed
    // between frames, or during a frame before this system has taken that frame's input (the window's
    // events), counts; one made by a component during a frame (the autopilot, the on-screen stick) is
    // the game's own doing and is made again by a replay.
    using FeedObserver = std::function<void(const InputFeed& feed, int64_t frame)>;
    void SetFeedObserver(FeedObserver observer) { observer_ = std::move(observer); }
    // Feeds a recorded feed as it was fed.
    void Apply(const InputFeed& feed);

private:
    void Observe(InputFeed feed);
    struct RawPointer {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        glm::vec2 lastFramePosition{0.0f};
        bool unseen = true;  // its press has not been published yet
        bool lifted = false;
        bool canceled = false;
        bool done = false;
    };
    RawPointer* FindPointer(int id);
    int LowestFreeFingerId() const;
    static std::string KeyName(const std::string& name);

    glm::vec2 screenSize_{1280.0f, 720.0f};
    std::vector<RawPointer> pointers_;  // in press order
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.0f};
    bool mouseHeld_ = false;
    std::map<int64_t, int> fingerIds_;  // the system's finger ids to the game's small ones

    std::set<std::string> held_;
    std::set<std::string> pendingDown_, pendingUp_;
    std::set<std::string> heldThisFrame_, downThisFrame_, upThisFrame_;

    std::map<std::string, InputAxis> axes_;
    std::map<std::string, float> virtualAxes_;
    mutable std::set<std::string> warnedAxes_;
    FeedObserver observer_;
    int64_t latchedFrame_ = -1;
};
