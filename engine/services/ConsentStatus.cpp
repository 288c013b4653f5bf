/*
 * Gives a fixed text for each consent status, and "?" for a number cast to the type that matches
 * none.
 */
#include "engine/services/ConsentStatus.h"

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "?";
}
