/*
 * Resolves a named look axis to a finite number: the installed reader answers while its owner
 * lives, otherwise the standard source does, and with neither the axis is 0.
 */
#include "engine/rig/CameraRigInput.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
}  // namespace

CameraRigInput& CameraRigInput::Current() {
    return Runtime::Current().Get<CameraRigInput>();
}

void CameraRigInput::SetAxisReader(AxisReader reader, const Object* owner) {
    reader_ = std::move(reader);
    readerFailureLogged_ = false;
    // Kept apart from the weak pointer, because a null owner and a destroyed one both fail to
    // lock: the first keeps the reader, the second drops it.
    readerOwned_ = owner != nullptr;
    readerOwner_ = owner ? std::weak_ptr<ObjectLife>(owner->Life()) : std::weak_ptr<ObjectLife>();
}

bool CameraRigInput::hasCustomReader() const {
    if (!reader_) return false;
    if (!readerOwned_) return true;
    auto life = readerOwner_.lock();
    // The life record can be held elsewhere after its object is destroyed, so a successful lock
    // alone is not enough.
    return life && life->alive;
}

float CameraRigInput::GetInputAxis(const std::string& name) const {
    if (!hasCustomReader()) return ReadStandardAxis(name);
    try {
        return Finite(reader_(name));
    } catch (const std::exception& error) {
        // A reader whose panel is gone must not freeze the camera: the axis reads as centred.
        if (!readerFailureLogged_) Log::Warning("rig", std::string("axis reader failed: ") + error.what());
        readerFailureLogged_ = true;
        return 0.0f;
    }
}

float CameraRigInput::ReadStandardAxis(const std::string& name) const {
    return standard_ ? Finite(standard_->GetAxis(name)) : 0.0f;
}
