/*
 * Turns the economy JSON text into an EconomyData, refusing unknown keys and out-of-range amounts
 * as it goes, so a caller gets a complete result or an exception.
 */
#include "content/data/EconomyFile.h"

#include "content/data/JsonField.h"

namespace {
constexpr int kMostCoins = 1000000;
}  // namespace

EconomyData EconomyFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"achievementRewards", "dailyReward", "storeVideoCoins"});
    EconomyData economy;
    // The same count as least and most makes the list exactly ten long; file order is kept.
    for (const JsonField& reward : root["achievementRewards"].Elements(kAchievements, kAchievements))
        economy.achievementRewards.push_back(reward.Int(0, kMostCoins));

    const JsonField daily = root["dailyReward"];
    daily.ExpectKeys({"timeFrame", "time"});
    const std::string unit = daily["timeFrame"].OneOf({"Hours", "Minutes", "Seconds"});
    // "Seconds" is the untested last branch, so a unit added to the list above needs its own case
    // here and in mostUnits.
    economy.dailyRewardTimeFrame = unit == "Hours"     ? TimeFrame::Hours
                                   : unit == "Minutes" ? TimeFrame::Minutes
                                                       : TimeFrame::Seconds;
    // A year at most, in whichever unit: long enough for any calendar, short of overflowing the clock.
    const int mostUnits = unit == "Hours" ? 24 * 366 : unit == "Minutes" ? 60 * 24 * 366 : 60 * 60 * 24 * 366;
    // The cap is 8784 hours, 527040 minutes or 31622400 seconds, which all fit an int.
    economy.dailyRewardTime = daily["time"].Int(0, mostUnits);
    economy.storeVideoCoins = root["storeVideoCoins"].Int(0, kMostCoins);
    return economy;
}
