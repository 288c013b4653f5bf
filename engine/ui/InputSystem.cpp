/*
 * Turns raw pointer, key and axis feeds into a touch list and key states that hold still for a
 * whole frame. Feeds arrive directly or are translated from window events, and they change only
 * working state: the pointer list, the held keys and the pending key changes. BeginFrame then
 * publishes that state, and the touch, key and keyboard axis readers see only what it published.
 * Virtual axes, the mouse position and the screen size skip this step and are read as last set.
 * Feeding functions report to the observer before they check their input, so a replay meets the
 * same refusals.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/WindowEvent.h"
#include "engine/rig/CameraRigInput.h"

InputSystem::InputSystem() {
    // Key names here must be lower case, because held keys are stored that way and the axes
    // compare them as they are.
    axes_.emplace("Horizontal", InputAxis({"left", "a"}, {"right", "d"}));
    axes_.emplace("Vertical", InputAxis({"down", "s"}, {"up", "w"}));
    axes_.emplace("Horizontal2", InputAxis({"j"}, {"l"}));
    axes_.emplace("Vertical2", InputAxis({"k"}, {"i"}));
    if (Runtime::HasCurrent()) {
        auto& rig = Runtime::Current().Get<CameraRigInput>();
        if (!rig.standardAxes()) rig.SetStandardAxes(this);
    }
}

InputSystem& InputSystem::Current() {
    return Runtime::Current().Get<InputSystem>();
}

// ---------------------------------------------------------------- feeding

InputSystem::RawPointer* InputSystem::FindPointer(int id) {
    // The result points into the vector, so it is good only until a pointer is added or removed.
    for (auto& p : pointers_)
        if (p.id == id && !p.done) return &p;
    return nullptr;
}

void InputSystem::FeedPointer(int id, glm::vec2 windowPosition, bool down) {
    if (observer_) Observe({InputFeed::Kind::Pointer, id, windowPosition, down, {}, 0.0f});
    if (!std::isfinite(windowPosition.x) || !std::isfinite(windowPosition.y)) {
        Log::Warning("input", "pointer " + std::to_string(id) + " fed at a position that is not a number");
        return;
    }
    // Converted with the screen height at this moment: at 720 high, window y 100 is stored as 620.
    // A later resize does not convert stored positions again.
    const glm::vec2 position = WindowToScreen(windowPosition);
    // Done whether or not the button is down, so hovering moves the mouse position too. A finger
    // given id 0 also moves it.
    if (id == 0) mouse_ = position;
    RawPointer* p = FindPointer(id);
    if (down) {
        if (!p) {
            RawPointer fresh;
            fresh.id = id;
            fresh.pressPosition = fresh.position = fresh.lastFramePosition = position;
            pointers_.push_back(fresh);
        } else if (!p->lifted) {
            p->position = position;
        }
        // A press on an id whose lift is not published yet is dropped: that finger is still ending.
    } else if (p && !p->lifted) {
        // The lift brings its own last position, so the ending touch still reports the final
        // movement.
        p->position = position;
        p->lifted = true;
    }
}

void InputSystem::CancelPointer(int id) {
    if (observer_) Observe({InputFeed::Kind::CancelPointer, id, {}, false, {}, 0.0f});
    // The pointer stays in the list until BeginFrame has reported it as Canceled. One already
    // lifted keeps its normal ending.
    if (RawPointer* p = FindPointer(id); p && !p->lifted) p->lifted = p->canceled = true;
}

void InputSystem::CancelAllPointers() {
    if (observer_) Observe({InputFeed::Kind::CancelAllPointers, 0, {}, false, {}, 0.0f});
    for (auto& p : pointers_)
        if (!p.lifted) p.lifted = p.canceled = true;
    mouseHeld_ = false;
    // With the mapping gone, later motion or lift events of these fingers are ignored until they
    // press again.
    fingerIds_.clear();
}

std::string InputSystem::KeyName(const std::string& name) {
    std::string lower = name;
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void InputSystem::FeedKey(const std::string& name, bool down) {
    if (observer_) Observe({InputFeed::Kind::Key, 0, {}, down, name, 0.0f});
    const std::string key = KeyName(name);
    if (key.empty()) return;
    // Only a real change of state is noted, so feeding a held key again gives no second key-down.
    // A press and release between two frames lands in both pending sets.
    if (down && held_.insert(key).second) pendingDown_.insert(key);
    if (!down && held_.erase(key) > 0) pendingUp_.insert(key);
}

void InputSystem::ReleaseAllKeys() {
    if (observer_) Observe({InputFeed::Kind::ReleaseAllKeys, 0, {}, false, {}, 0.0f});
    for (const auto& key : held_)
        pendingUp_.insert(key);
    held_.clear();
}

int InputSystem::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        // Mappings alone are not enough: a finger that lifted has lost its mapping, but its
        // pointer keeps the id until the lift is published. If finger 0 taps and another lands
        // before the next frame, the new one gets 1.
        bool used = std::any_of(pointers_.begin(), pointers_.end(),
                                [&](const RawPointer& p) { return p.id == id && !p.done; });
        for (const auto& [system, small] : fingerIds_)
            used = used || small == id;
        if (!used) return id;
    }
}

void InputSystem::Feed(const WindowEvent& event) {
    switch (event.type) {
        case WindowEventType::KeyDown:
            if (!event.repeat) FeedKey(event.key, true);
            break;
        case WindowEventType::KeyUp:
            FeedKey(event.key, false);
            break;
        case WindowEventType::MouseDown:
        case WindowEventType::MouseUp:
            // Mouse events made up from a finger are skipped: the finger event itself comes too.
            if (event.button != 1 || event.fromTouch) break;
            mouseHeld_ = event.type == WindowEventType::MouseDown;
            FeedPointer(0, event.position, mouseHeld_);
            break;
        case WindowEventType::MouseMotion:
            // With the button up this feeds a lift for a pointer that is not pressed, which only
            // updates the mouse position.
            if (!event.fromTouch) FeedPointer(0, event.position, mouseHeld_);
            break;
        case WindowEventType::FingerDown: {
            const int id = LowestFreeFingerId();
            fingerIds_[event.fingerId] = id;
            FeedPointer(id, event.position, true);
            break;
        }
        case WindowEventType::FingerMotion:
        case WindowEventType::FingerUp: {
            auto it = fingerIds_.find(event.fingerId);
            if (it == fingerIds_.end()) break;
            const bool up = event.type == WindowEventType::FingerUp;
            FeedPointer(it->second, event.position, !up);
            if (up) fingerIds_.erase(it);
            break;
        }
        case WindowEventType::FocusLost:
        case WindowEventType::Background:
            // Releases that happen while the window has no focus may never arrive, so keys and
            // pointers would otherwise stay down.
            ReleaseAllKeys();
            CancelAllPointers();
            break;
        case WindowEventType::Resized:
            SetScreenSize(glm::vec2(event.drawableSize));
            break;
        default:
            break;
    }
}

void InputSystem::SetScreenSize(glm::vec2 pixels) {
    if (observer_) Observe({InputFeed::Kind::ScreenSize, 0, pixels, false, {}, 0.0f});
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Warning("input", "ignored a screen size that is not positive");
        return;
    }
    screenSize_ = pixels;
}

glm::vec2 InputSystem::WindowToScreen(glm::vec2 windowPosition) const {
    return {windowPosition.x, screenSize_.y - windowPosition.y};
}

glm::vec2 InputSystem::ScreenToWindow(glm::vec2 screenPosition) const {
    return {screenPosition.x, screenSize_.y - screenPosition.y};
}

void InputSystem::SetVirtualAxis(const std::string& name, float value) {
    if (observer_) Observe({InputFeed::Kind::Axis, 0, {}, false, name, value});
    // A value that is not finite becomes 0 but the entry stays, so the name still counts as known.
    // Clearing removes the entry.
    virtualAxes_[name] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void InputSystem::ClearVirtualAxis(const std::string& name) {
    // NaN marks the removal in the recording, and Apply turns it back into a clear.
    if (observer_) Observe({InputFeed::Kind::Axis, 0, {}, false, name, std::nanf("")});
    virtualAxes_.erase(name);
}

void InputSystem::Observe(InputFeed feed) {
    // Between frames the next frame is the reader: after frame 41 a feed is reported for 42.
    // Inside a frame, a feed made before BeginFrame belongs to that same frame.
    if (!Time::inFrame) return observer_(feed, Time::frameCount + 1);
    if (latchedFrame_ != Time::frameCount) return observer_(feed, Time::frameCount);
    // The screen's size is the window's, whoever passes it on (the interface's drawing does): the next
    // frame is the first to read it.
    if (feed.kind == InputFeed::Kind::ScreenSize) observer_(feed, Time::frameCount + 1);
}

// Goes through the public feeding functions, so an observer that is set hears replayed feeds as
// well.
void InputSystem::Apply(const InputFeed& feed) {
    switch (feed.kind) {
        case InputFeed::Kind::Pointer:
            return FeedPointer(feed.id, feed.position, feed.down);
        case InputFeed::Kind::CancelPointer:
            return CancelPointer(feed.id);
        case InputFeed::Kind::CancelAllPointers:
            return CancelAllPointers();
        case InputFeed::Kind::Key:
            return FeedKey(feed.name, feed.down);
        case InputFeed::Kind::ReleaseAllKeys:
            return ReleaseAllKeys();
        case InputFeed::Kind::ScreenSize:
            return SetScreenSize(feed.position);
        case InputFeed::Kind::Axis:
            if (std::isnan(feed.value)) return ClearVirtualAxis(feed.name);
            return SetVirtualAxis(feed.name, feed.value);
    }
}

// ---------------------------------------------------------------- the frame

void InputSystem::BeginFrame() {
    // Marks this frame's input as taken. From here to the end of the frame, Observe passes on
    // nothing but screen sizes.
    latchedFrame_ = Time::frameCount;
    touches_.clear();
    for (auto& p : pointers_) {
        // A new press shows as Began where it landed, even if the finger has since moved. Pressed
        // at x 100 and moved to 110 before the frame, it reads Began at 100 now and Moved by 10 in
        // the next.
        if (p.unseen) {
            p.unseen = false;
            p.lastFramePosition = p.pressPosition;
            touches_.push_back({p.id, p.pressPosition, glm::vec2(0.0f), TouchPhase::Began});
            continue;  // a lift that came with the press shows next frame
        }
        const glm::vec2 delta = p.position - p.lastFramePosition;
        p.lastFramePosition = p.position;
        TouchPhase phase = delta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        // Ending wins over Moved or Stationary, while the delta is kept. Marking the pointer done
        // makes its last phase show in one frame only.
        if (p.lifted) {
            phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            p.done = true;
        }
        touches_.push_back({p.id, p.position, delta, phase});
    }
    std::erase_if(pointers_, [](const RawPointer& p) { return p.done; });

    // Taking the pending sets also empties them, so each press or release is reported in a single
    // frame.
    downThisFrame_ = std::exchange(pendingDown_, {});
    upThisFrame_ = std::exchange(pendingUp_, {});
    heldThisFrame_ = held_;
    // A key tapped between frames is no longer held, so it is added back for this one frame.
    // GetKey and the axes then see the tap too.
    heldThisFrame_.insert(downThisFrame_.begin(), downThisFrame_.end());
    for (auto& [name, axis] : axes_)
        axis.Update(heldThisFrame_, Time::unscaledDeltaTime);
}

// ---------------------------------------------------------------- reading

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch " + std::to_string(index) + " asked for, but " +
                                std::to_string(touchCount()) + " touches are on the screen");
    return touches_[static_cast<size_t>(index)];
}

bool InputSystem::GetKey(const std::string& name) const {
    return heldThisFrame_.count(KeyName(name)) > 0;
}

bool InputSystem::GetKeyDown(const std::string& name) const {
    return downThisFrame_.count(KeyName(name)) > 0;
}

bool InputSystem::GetKeyUp(const std::string& name) const {
    return upThisFrame_.count(KeyName(name)) > 0;
}

namespace {
// Compares distance from 0 and keeps the sign: 0.5 and -0.8 give -0.8. On a tie such as 1 and -1
// the first, the keys' value, wins.
float Stronger(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}
}  // namespace

float InputSystem::GetAxis(const std::string& name) const {
    auto axis = axes_.find(name);
    auto virtualAxis = virtualAxes_.find(name);
    if (axis == axes_.end() && virtualAxis == virtualAxes_.end()) {
        // The insert succeeds only the first time a name is missing, which limits the warning to
        // one for each name.
        if (warnedAxes_.insert(name).second) Log::Warning("input", "no input axis named '" + name + "'");
        return 0.0f;
    }
    const float keys = axis != axes_.end() ? axis->second.value() : 0.0f;
    return virtualAxis != virtualAxes_.end() ? Stronger(keys, virtualAxis->second) : keys;
}

// Only the keys' part is unsmoothed here; a virtual axis gives the same value as in GetAxis. An
// unknown name reads 0 without a warning.
float InputSystem::GetAxisRaw(const std::string& name) const {
    auto axis = axes_.find(name);
    auto virtualAxis = virtualAxes_.find(name);
    const float keys = axis != axes_.end() ? axis->second.raw() : 0.0f;
    return virtualAxis != virtualAxes_.end() ? Stronger(keys, virtualAxis->second) : keys;
}
