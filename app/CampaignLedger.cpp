/*
 * Books each change of a coin balance to a source and counts the ads shown. Look compares the
 * balance with the one Open or the previous Look left, so Expect has to come before the Look that
 * sees the payment.
 */
#include "app/CampaignLedger.h"

// From 500 to 650 books 150 to the expected source; a fall to 600 then adds 50 to the spending. A
// gain and a cost between two calls are netted.
void CampaignLedger::Look(int cash) {
    const int change = cash - cash_;
    cash_ = cash;
    if (change > 0) earned_[expected_] += change;
    if (change < 0) spent_ -= change;
}

void CampaignLedger::AdShown(const std::string& kind, const std::string& where) {
    if (kind == "rewarded") {
        ++videos_[where];
    } else if (kind == "interstitial") {
        // std::stoi throws on text with no leading number or one too big for an int; such ads
        // count under location 0.
        try {
            ++interstitials_[std::stoi(where)];
        } catch (const std::exception&) {
            ++interstitials_[0];
        }
    } else {
        ++appOpen_;
    }
}

int CampaignLedger::Coins(Source source) const {
    auto found = earned_.find(source);
    return found == earned_.end() ? 0 : found->second;
}

int CampaignLedger::videos() const {
    int count = 0;
    for (const auto& [kind, seen] : videos_)
        count += seen;
    return count;
}

nlohmann::ordered_json CampaignLedger::CoinsJson() const {
    return {{"levels", Coins(Source::Levels)},
            {"daily", Coins(Source::Daily)},
            {"achievements", Coins(Source::Achievements)},
            {"videos", Coins(Source::Videos)},
            {"spent", spent_}};
}

nlohmann::ordered_json CampaignLedger::VideosJson() const {
    nlohmann::ordered_json videos = nlohmann::ordered_json::object();
    for (const auto& [kind, seen] : videos_)
        videos[kind] = seen;
    return videos;
}

nlohmann::ordered_json CampaignLedger::InterstitialsJson() const {
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    for (const auto& [location, seen] : interstitials_)
        shown[std::to_string(location)] = seen;
    return shown;
}
