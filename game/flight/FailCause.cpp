/*
 * Keeps one loss cause in a runtime subsystem: a cause is written only while None is recorded, and
 * reading without a runtime or a record gives None.
 */
#include "game/flight/FailCause.h"

#include "engine/core/Runtime.h"

void FailCauseRecord::Name(FailCause cause) {
    if (!Runtime::HasCurrent()) return;
    FailCauseRecord& record = Runtime::Current().Get<FailCauseRecord>();
    if (record.cause_ == FailCause::None) record.cause_ = cause;
}

FailCause FailCauseRecord::Current() {
    if (!Runtime::HasCurrent()) return FailCause::None;
    const FailCauseRecord* record = Runtime::Current().TryGet<FailCauseRecord>();
    return record ? record->cause_ : FailCause::None;
}
