/*
 * Plays one animation as a clock, `position_`, and a mapping from that clock to a value. Update
 * moves the clock through Advance, EasedProgress turns it into a factor for the current loop, and
 * Apply blends `start_` and `to` by that factor and writes the result to the transform, a callback
 * or a widget. The blend needs `start_`, so the playback commands build the tween first if Start
 * has not done so.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/ITweenColorTarget.h"
#include "engine/tween/ITweenFillTarget.h"
#include "engine/tween/ITweenTextTarget.h"

namespace {
// A zero duration still has a direction, so it is played as an instant rather than divided by.
constexpr double kShortestLoop = 1e-6;

// Byte length of the first `characters` characters of UTF-8 text, so typing never splits a letter.
size_t PrefixBytes(const std::string& text, size_t characters) {
    // Each step takes a lead byte and then its continuation bytes (10xxxxxx): for `aéb`, 2
    // characters are 3 bytes. A count past the end gives the whole text.
    size_t i = 0;
    for (size_t seen = 0; i < text.size() && seen < characters; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

size_t CharacterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

double Tween::totalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // A `loops` of 0 counts as 1. With a duration of 2 and 3 loops the total is 6.
    return std::max<double>(duration, kShortestLoop) * std::max(loops, 1);
}

bool Tween::isComplete() const {
    return loops >= 0 && position_ >= totalDuration();
}

float Tween::EasedProgress() const {
    const double length = std::max<double>(duration, kShortestLoop);
    double loopIndex;
    double local;
    // At the end the division would land on the start of a loop that does not exist: 3 loops of 1
    // second at position 3 give index 3 and local 0. The last loop is held at its full length
    // instead.
    if (isComplete()) {
        loopIndex = std::max(loops, 1) - 1;
        local = length;
    } else {
        loopIndex = std::floor(position_ / length);
        local = position_ - loopIndex * length;
    }
    float t = static_cast<float>(std::clamp(local / length, 0.0, 1.0));
    // Odd loops run in reverse, so a Yoyo tween with 2 loops ends back at its start value.
    if (loopType == TweenLoop::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) t = 1.0f - t;
    return EaseValue(ease, t);
}

void Tween::Start() {
    EnsureBuilt();
}

void Tween::OnEnable() {
    if (restartOnEnable) Restart();
}

void Tween::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Tween::EnsureBuilt() {
    if (built_) return;
    // Set before Apply, so that a setter callback issuing a command does not build again.
    built_ = true;
    CaptureStart();
    position_ = 0.0;
    delayLeft_ = delay;
    playing_ = autoplay;
    backwards_ = false;
    Apply();
}

void Tween::CaptureStart() {
    if (!startFromCurrent) {
        start_ = from;
        return;
    }
    Transform& t = gameObject()->transform;
    switch (kind) {
        case TweenKind::Position:
            start_ = glm::vec4(t.localPosition, 0.0f);
            break;
        case TweenKind::Rotation:
            start_ = glm::vec4(t.localEulerAngles(), 0.0f);
            break;
        case TweenKind::Scale:
            start_ = glm::vec4(t.localScale, 0.0f);
            break;
        case TweenKind::Color:
        case TweenKind::Alpha: {
            glm::vec4 color(1.0f);
            if (getColor)
                color = getColor();
            else if (auto* target = gameObject()->GetComponent<ITweenColorTarget>())
                color = target->GetTweenColor();
            // Alpha keeps its single number in x, where Apply reads it back.
            start_ = kind == TweenKind::Color ? color : glm::vec4(color.a, 0.0f, 0.0f, 0.0f);
            break;
        }
        case TweenKind::Fill: {
            float fill = 0.0f;
            if (getFill)
                fill = getFill();
            else if (auto* target = gameObject()->GetComponent<ITweenFillTarget>())
                fill = target->GetTweenFill();
            start_ = glm::vec4(fill, 0.0f, 0.0f, 0.0f);
            break;
        }
        case TweenKind::Text:
            start_ = glm::vec4(0.0f);  // typing always starts from an empty label
            break;
    }
}

void Tween::Advance(double seconds) {
    if (!playing_ || seconds <= 0.0) return;
    if (!backwards_ && delayLeft_ > 0.0) {
        // Time left after the delay goes into the timeline: a 0.6 second frame against a 0.5
        // second delay advances it by 0.1.
        const double waited = std::min(seconds, delayLeft_);
        delayLeft_ -= waited;
        seconds -= waited;
        if (seconds <= 0.0) return;
    }
    if (backwards_) {
        position_ -= seconds;
        if (position_ <= 0.0) {
            position_ = 0.0;
            // Stopped and applied before the callback runs, so that a Restart or Play issued from
            // it is not undone here.
            playing_ = false;
            Apply();
            if (onRewind) onRewind();
            return;
        }
    } else {
        position_ += seconds;
        if (loops < 0) {
            // Endless: fold the clock back by whole yoyo pairs so precision never runs out.
            const double pair = 2.0 * std::max<double>(duration, kShortestLoop);
            // Dropping an even number of loops keeps the odd and even loops of a Yoyo in step:
            // with a duration of 1, position 2.3 becomes 0.3.
            if (position_ >= pair) position_ = std::fmod(position_, pair);
        } else if (position_ >= totalDuration()) {
            position_ = totalDuration();
            playing_ = false;
            Apply();
            if (onComplete) onComplete();
            return;
        }
    }
    Apply();
}

void Tween::Apply() {
    const float e = EasedProgress();
    const glm::vec4 value = start_ + (to - start_) * e;
    Transform& t = gameObject()->transform;
    switch (kind) {
        case TweenKind::Position:
            t.localPosition = glm::vec3(value);
            break;
        case TweenKind::Rotation:
            t.localRotation = Transform::Euler(glm::vec3(value));
            break;
        case TweenKind::Scale:
            t.localScale = glm::vec3(value);
            break;
        case TweenKind::Color:
        case TweenKind::Alpha: {
            auto* target = gameObject()->GetComponent<ITweenColorTarget>();
            if (!setColor && !target) return WarnMissingTarget("colour");
            glm::vec4 color = value;
            if (kind == TweenKind::Alpha) {
                // The colour is read afresh so that only alpha changes and a colour tween on the
                // same widget keeps its r, g and b.
                color = getColor ? getColor() : target ? target->GetTweenColor() : glm::vec4(1.0f);
                color.a = value.x;
            }
            if (setColor)
                setColor(color);
            else
                target->SetTweenColor(color);
            break;
        }
        case TweenKind::Fill: {
            auto* target = gameObject()->GetComponent<ITweenFillTarget>();
            if (setFill)
                setFill(value.x);
            else if (target)
                target->SetTweenFill(value.x);
            else
                WarnMissingTarget("fill");
            break;
        }
        case TweenKind::Text: {
            const size_t count = CharacterCount(endText);
            // A hair of slack so a frame clock landing a rounding error short still shows the letter.
            const double revealed = std::floor(std::clamp(e, 0.0f, 1.0f) * count + 1e-4);
            const std::string shown = endText.substr(0, PrefixBytes(endText, static_cast<size_t>(revealed)));
            auto* target = gameObject()->GetComponent<ITweenTextTarget>();
            if (setText)
                setText(shown);
            else if (target)
                target->SetTweenText(shown);
            else
                WarnMissingTarget("text");
            break;
        }
    }
}

void Tween::WarnMissingTarget(const char* what) {
    if (warned_) return;
    warned_ = true;
    Log::Warning("tween", "tween '" + id + "' on '" + gameObject()->name + "' has no " + what +
                              " target; it runs without effect");
}

void Tween::Play() {
    EnsureBuilt();
    // A tween already at the end of its direction is not set playing, so its callback does not run
    // a second time.
    playing_ = backwards_ ? position_ > 0.0 : !isComplete();
}

void Tween::PlayForward() {
    EnsureBuilt();
    backwards_ = false;
    Play();
}

void Tween::PlayBackwards() {
    EnsureBuilt();
    backwards_ = true;
    Play();
}

void Tween::Pause() {
    // Building first matters: a pause issued before Start would otherwise be overridden by
    // autoplay.
    EnsureBuilt();
    playing_ = false;
}

void Tween::Restart(bool includeDelay) {
    EnsureBuilt();
    position_ = 0.0;
    delayLeft_ = includeDelay ? delay : 0.0;
    backwards_ = false;
    playing_ = true;
    Apply();
}

void Tween::Rewind() {
    EnsureBuilt();
    position_ = 0.0;
    delayLeft_ = delay;
    backwards_ = false;
    playing_ = false;
    Apply();
}

void Tween::Complete() {
    EnsureBuilt();
    if (loops < 0) return;  // an endless tween has no end to jump to
    // Read before the clock moves, so that completing a finished tween does not run onComplete
    // again.
    const bool wasComplete = isComplete();
    position_ = totalDuration();
    delayLeft_ = 0.0;
    playing_ = false;
    Apply();
    if (!wasComplete && onComplete) onComplete();
}

void Tween::ChangeEndValue(glm::vec4 value) {
    // Nothing is recaptured: Apply reads `to` afresh, so a playing tween heads for the new end
    // from its next update.
    to = value;
}

void Tween::ChangeEndValue(std::string text) {
    endText = std::move(text);
}

void Tween::Rebuild(bool play) {
    // Marked built here rather than through EnsureBuilt, which would capture and apply an extra
    // time.
    built_ = true;
    CaptureStart();
    position_ = 0.0;
    delayLeft_ = delay;
    backwards_ = false;
    playing_ = play;
    Apply();
}
