/*
 * Keeps the enabled flag and hands timed work to the current runtime's scheduler, passing this
 * behaviour as the owner of each request. Those scheduler calls take the runtime without checking
 * for one, so it must exist by then; only SetEnabled also works without it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored here, so code run by this notice sees the new value.
    if (IsAlive() && Runtime::HasCurrent()) Runtime::Current().BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().scheduler().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    Runtime::Current().scheduler().Stop(this, coroutine);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().scheduler().StopAll(this);
}

void Behaviour::Invoke(std::function<void()> callback, float seconds, std::string name) {
    Runtime::Current().scheduler().Invoke(this, std::move(callback), seconds, 0.0, std::move(name));
}

void Behaviour::InvokeRepeating(std::function<void()> callback, float seconds, float repeatRate,
                                std::string name) {
    // The floor of 0.001 seconds keeps a zero or negative rate from reaching the scheduler as 0.0,
    // which Invoke passes for a single call.
    Runtime::Current().scheduler().Invoke(this, std::move(callback), seconds, std::max(1e-3f, repeatRate),
                                          std::move(name));
}

void Behaviour::CancelInvoke() {
    Runtime::Current().scheduler().CancelInvoke(this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& name) {
    Runtime::Current().scheduler().CancelInvoke(this, &name);
}

bool Behaviour::IsInvoking() const {
    return Runtime::Current().scheduler().IsInvoking(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return Runtime::Current().scheduler().IsInvoking(this, &name);
}
