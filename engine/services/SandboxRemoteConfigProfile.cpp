/*
 * Builds a fresh map of configuration values on each call: ad switches, sandbox ad unit ids, retry
 * delays and counts, and a few single settings. Flags and numbers are kept as text, the same form
 * as the profile's own values map, so code that reads one has to convert it. The map is returned
 * by value and shares no state, so a caller may change its copy.
 */
#include "engine/services/SandboxRemoteConfigProfile.h"

std::map<std::string, std::string> SandboxRemoteConfigProfile::DefaultValues() {
    std::map<std::string, std::string> v;
    // Assignment through operator[] overwrites, so a key listed twice keeps the value written
    // last.
    for (const char* key :
         {"show_interstitial_1_ad", "show_interstitial_2_ad", "show_left_banner_ad", "show_right_banner_ad",
          "show_rewarded_ad", "show_appopen_ad", "show_mrec_ad", "sendInterstitial1RequestOnClose",
          "sendInterstitial2RequestOnClose", "sendRewardedRequestOnClose", "sendAppOpenRequestOnClose",
          "sendInterstitial2RequestOnFail", "sendRewardedRequestOnFail", "sendAppOpenRequestOnFail",
          "sendBannerLeftRequestOnFail", "sendBannerRightRequestOnFail", "sendMrecRequestOnFail"})
        v[key] = "true";
    // The one flag that starts as "false", so it stays out of the loop above.
    v["show_appopen_after_ad"] = "false";
    v["banner_left_id"] = "sandbox-banner-left";
    v["banner_right_id"] = "sandbox-banner-right";
    v["interstitial_1_id"] = "sandbox-interstitial-1";
    v["interstitial_2_id"] = "sandbox-interstitial-2";
    v["rewarded_id"] = "sandbox-rewarded";
    v["appopen_id"] = "sandbox-app-open";
    v["mrec_id"] = "sandbox-mrec";
    for (const char* key : {"banner_retry_delay", "interstitial_retry_delay", "reward_retry_delay",
                            "mrec_retry_delay", "appopen_retry_delay"})
        v[key] = "10";
    for (const char* key :
         {"no_of_times_banner_right_request_sent_after_fail",
          "no_of_times_banner_left_request_sent_after_fail", "no_of_times_appopen_request_sent_after_fail",
          "no_of_times_interstitial_request_sent_after_fail", "no_of_times_mrec_request_sent_after_fail",
          "no_of_times_rewarded_request_sent_after_fail"})
        v[key] = "3";
    v["maxClickCounterAllowed"] = "10";
    v["adLocations"] = "1_1_1_1_1_1_1_1_1_1_1_1_1_1";
    v["store_name"] = "h24";
    return v;
}
