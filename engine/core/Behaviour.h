#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

// A component with an enabled flag, timed sequences and delayed calls.
class Behaviour : public Component {
public:
    bool isEnabled() const override { return enabled_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Runs the sequence at once up to its first wait; it then belongs to this behaviour and ends for
    // good when this behaviour's object is hidden or destroyed. Disabling the behaviour alone does not
    // stop it. A behaviour on a hidden object cannot start one (logged, returns an empty handle).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Calls back after the given scaled seconds; cancelled when this behaviour is destroyed.
    void Invoke(std::function<void()> callback, float seconds, std::string name = {});
    void InvokeRepeating(std::function<void()> callback, float seconds, float repeatRate,
                         std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    friend class Runtime;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
};
