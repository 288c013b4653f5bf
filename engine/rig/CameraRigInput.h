#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/rig/AxisSource.h"

// Where the rig's cameras read their named look axes ("Horizontal2", "Vertical2"). By default from the
// standard input axes (whatever input system registered itself); a component such as a touch-look feeder
// can install a reader of its own, which then answers every axis name (it falls back to the standard axes
// itself for the names it does not handle). One per runtime: Runtime::Get<CameraRigInput>().
class CameraRigInput : public Subsystem {
public:
    using AxisReader = std::function<float(const std::string&)>;

    // The current runtime's.
    static CameraRigInput& Current();

    // Installs `reader` for every camera of the rig. It is dropped by itself once `owner` is destroyed (a
    // scene unload included), so a component may capture `this`; a null owner keeps it for the runtime's
    // life. An empty reader restores the standard axes.
    void SetAxisReader(AxisReader reader, const Object* owner);
    bool hasCustomReader() const;

    // The input system the default reader asks; it must outlive this runtime or be unset (null) first.
    void SetStandardAxes(const AxisSource* source) { standard_ = source; }
    const AxisSource* standardAxes() const { return standard_; }

    // The value the rig sees for `name`: the installed reader, else the standard axes; 0 when neither
    // answers, for a value that is not a finite number, and when the reader throws (logged once).
    float GetInputAxis(const std::string& name) const;
    // The standard input's own value, for readers that pass names through.
    float ReadStandardAxis(const std::string& name) const;

private:
    AxisReader reader_;
    std::weak_ptr<ObjectLife> readerOwner_;
    bool readerOwned_ = false;
    mutable bool readerFailureLogged_ = false;
    const AxisSource* standard_ = nullptr;
};
