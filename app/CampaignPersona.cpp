/*
 * Maps persona names to values and back; the match is exact, case included, and a name outside the
 * three gives no value.
 */
#include "app/CampaignPersona.h"

std::optional<CampaignPersona> CampaignPersonaNamed(std::string_view name) {
    if (name == "default") return CampaignPersona::Default;
    if (name == "thrifty") return CampaignPersona::Thrifty;
    if (name == "watcher") return CampaignPersona::Watcher;
    return std::nullopt;
}

const char* CampaignPersonaName(CampaignPersona persona) {
    switch (persona) {
        case CampaignPersona::Thrifty:
            return "thrifty";
        case CampaignPersona::Watcher:
            return "watcher";
        case CampaignPersona::Default:
            break;
    }
    // Default breaks out of the switch to here, as would a value outside the enum.
    return "default";
}
