#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/TestAdFormatSettings.h"

namespace engine {

// The behaviour of the local test ad network, read from a JSON settings file so that a
// designer or a test can make ads slow, scarce or failing. A member that is missing keeps its
// default; a member that is wrong is reported and keeps its default, and the rest of the file
// still applies. The defaults are what a real game sees on a good day.
//
// {"networkName": "...", "countryCode": "US", "initializationSeconds": 0.5,
//  "interstitial": {format}, "rewarded": {format}, "appOpen": {format},
//  "banner": {format, "refreshSeconds": 30}}
// with {format} = {"fillRate", "loadSeconds", "loadFailureChance", "displayFailureChance",
//                  "adSeconds", "closeButtonSeconds", "revenue"}.
struct TestAdNetworkSettings {
    // A settings file is a few hundred bytes; anything near this is not one.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_DEPTH = 8;

    std::string networkName = "Corner Mart Test Ads";
    std::string countryCode = "US";
    double initializationSeconds = 0.5;  // [Limit: >= 0]
    TestAdFormatSettings interstitial{
        .loadSeconds = 1.5, .adSeconds = 5, .closeButtonSeconds = 3, .revenue = 0.012};
    TestAdFormatSettings rewarded{
        .loadSeconds = 2, .adSeconds = 15, .closeButtonSeconds = 5, .revenue = 0.025};
    TestAdFormatSettings appOpen{
        .loadSeconds = 1, .adSeconds = 4, .closeButtonSeconds = 2, .revenue = 0.008};
    TestAdFormatSettings banner{
        .loadSeconds = 1, .adSeconds = 0, .closeButtonSeconds = 0, .revenue = 0.0006};
    double bannerRefreshSeconds = 30.0;  // [Limit: > 0] a new impression while shown

    const TestAdFormatSettings& Of(AdFormat format) const;

    // Reads the file; every fault is logged as a warning naming the file and the member, and
    // added to `problems` when given. A file that cannot be used at all gives the defaults.
    static TestAdNetworkSettings Load(const std::filesystem::path& file,
                                      std::vector<std::string>* problems = nullptr);
    // The same for text already read; `source` names it in the messages.
    static TestAdNetworkSettings Parse(std::string_view text, const std::string& source,
                                       std::vector<std::string>& problems);
};

}  // namespace engine
