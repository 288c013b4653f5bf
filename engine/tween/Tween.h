#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenLoop.h"

// One value animation on its object, addressed by a string id (several may share an object, and an id).
// The timeline runs from the start value to the end value over `duration`, once per loop, after a
// `delay` that is waited at the first play and at each Restart. It advances in Update, so a tween on a
// hidden object, or a disabled one, holds where it is.
//
// The end value is read live, so ChangeEndValue takes effect at once; the start value is captured when
// the tween is built (at Start, so values set just after adding the component count, or at the first
// command before that) and again by Rebuild.
class Tween : public Behaviour {
public:
    std::string id;
    TweenKind kind = TweenKind::Position;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // Start from the target's value at build time rather than from `from`.
    bool startFromCurrent = true;
    std::string endText;  // what a Text tween types out
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 loops for ever
    TweenLoop loopType = TweenLoop::Restart;
    bool autoplay = true;
    bool restartOnEnable = false;      // replays each time the object is shown again
    bool useUnscaledTime = false;      // interface tweens that must run while the game is paused
    std::function<void()> onComplete;  // reached the end playing forward
    std::function<void()> onRewind;    // reached the start playing backwards

    // Targets that are not a widget on this object; when set they win over the object's widgets.
    std::function<glm::vec4()> getColor;
    std::function<void(glm::vec4)> setColor;
    std::function<float()> getFill;
    std::function<void(float)> setFill;
    std::function<void(const std::string&)> setText;

    // Resumes in the direction it last played (forward at first). A tween that already reached the end
    // of that direction stays there: Restart replays it.
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause();
    // Back to the start value and playing forward, waiting the delay again unless told not to.
    void Restart(bool includeDelay = true);
    // Back to the start value, paused.
    void Rewind();
    // To the end value at once, paused; onComplete runs.
    void Complete();
    void ChangeEndValue(glm::vec4 value);
    void ChangeEndValue(std::string text);
    // Captures the start value afresh (a Text tween starts from nothing), goes back to the start and,
    // unless told not to, plays: a replaced end text is typed out anew.
    void Rebuild(bool play = true);

    bool isPlaying() const { return playing_; }
    bool isBackwards() const { return backwards_; }
    bool isComplete() const;
    // Seconds into the timeline (the delay not counted).
    double elapsed() const { return position_; }
    // Every loop together; infinite for endless loops.
    double totalDuration() const;
    // The eased progress of the current loop, 0 at the start value and 1 at the end value.
    float EasedProgress() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void EnsureBuilt();
    void CaptureStart();
    void Advance(double seconds);
    void Apply();
    void WarnMissingTarget(const char* what);

    glm::vec4 start_{0.0f};
    bool built_ = false;
    bool playing_ = false;
    bool backwards_ = false;
    bool warned_ = false;
    double position_ = 0.0;
    double delayLeft_ = 0.0;
};
