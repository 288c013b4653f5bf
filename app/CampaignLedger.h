#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// Where a campaign's coins came from and went, and the full-screen ads its player saw. The balance is
// looked at every frame; a change is booked to the source of the last paying step (a flight, a claim,
// a video), and any fall to what was spent.
class CampaignLedger {
public:
    enum class Source { Levels, Daily, Achievements, Videos };

    // The balance the run starts from: nothing is booked for it.
    void Open(int cash) { cash_ = cash; }
    // The next rise of the balance comes from `source`.
    void Expect(Source source) { expected_ = source; }
    void Look(int cash);
    void AdShown(const std::string& kind, const std::string& where);

    int Coins(Source source) const;
    int spent() const { return spent_; }
    int videos() const;

    // {"levels":..., "daily":..., "achievements":..., "videos":..., "spent":...}, the run so far.
    nlohmann::ordered_json CoinsJson() const;
    // Rewarded videos by reward kind, interstitials by ad location, app-open ads: the run so far.
    nlohmann::ordered_json VideosJson() const;
    nlohmann::ordered_json InterstitialsJson() const;
    int appOpenAds() const { return appOpen_; }

private:
    int cash_ = 0;
    Source expected_ = Source::Levels;
    std::map<Source, int> earned_;
    int spent_ = 0;
    std::map<std::string, int> videos_;
    std::map<int, int> interstitials_;
    int appOpen_ = 0;
};
