/*
 * Gives a fixed text for each fetch status, and "?" for a value outside the enumeration.
 */
#include "engine/services/FetchStatus.h"

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    return "?";
}
