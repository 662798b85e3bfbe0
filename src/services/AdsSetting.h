#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "platform/content/JsonCodec.h"
#include "services/BannerColor.h"

// What the ad service is allowed to do and with which ad units. Two are set in the splash
// scene (one per platform); the one in force is kept in the preference store and can be
// replaced by remote configuration. Member names are the stored form and are kept letter for
// letter.
struct AdsSetting {
    // Longest stored or remote text read; real settings are a few hundred characters.
    static constexpr std::size_t MAX_TEXT_LENGTH = 64 * 1024;
    // A pause longer than a day is a typing slip, not a pacing.
    static constexpr int MAX_SECONDS = 24 * 60 * 60;
    static constexpr int MAX_CLICKS = 1000000;

    bool IsUseApplovin = false;
    std::string SDK_KEY_APPLOVIN;
    std::string BANNER_ID_APPLOVIN;
    std::string FULL_REWARD_ID_APPLOVIN;
    std::string FULL_ID_APPLOVIN;
    std::string REWARD_ID_APPLOVIN;
    std::string AOA_ID_APPLOVIN;
    std::string BannerEventToken;
    std::string InterstitialEventToken;
    std::string RewardedEventToken;
    std::string AOAEventToken;
    std::string InterstitialImpToken;
    std::string RewardedVideoImpToken;
    bool IsUseAppOpenAd = false;
    bool IsShowBanner = false;
    bool IsBannerInStart = false;
    // Qualified: the member takes the type's name.
    ::BannerColor BannerColor = ::BannerColor::Black;
    int MaxClickBanner = 0;
    int TimeBetweenRefocusShow = 5;
    int TimeBetweenShowFull = 20;
    int MaxClickFull = 3;
    int MaxClickVideo = 3;
    bool IsRefocusShowAds = true;

    // Compact JSON, members in declaration order, the colour as its number.
    std::string ToJson() const;

    // Reads a stored or remote text: members it lacks keep a new record's defaults, members it
    // does not know are ignored. Either the settings, or what is wrong with the text (not
    // JSON, not an object, a member of the wrong kind, a number out of its range).
    static std::variant<AdsSetting, std::string> Parse(std::string_view text);

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField{"IsUseApplovin", &AdsSetting::IsUseApplovin},
            JsonField{"SDK_KEY_APPLOVIN", &AdsSetting::SDK_KEY_APPLOVIN},
            JsonField{"BANNER_ID_APPLOVIN", &AdsSetting::BANNER_ID_APPLOVIN},
            JsonField{"FULL_REWARD_ID_APPLOVIN", &AdsSetting::FULL_REWARD_ID_APPLOVIN},
            JsonField{"FULL_ID_APPLOVIN", &AdsSetting::FULL_ID_APPLOVIN},
            JsonField{"REWARD_ID_APPLOVIN", &AdsSetting::REWARD_ID_APPLOVIN},
            JsonField{"AOA_ID_APPLOVIN", &AdsSetting::AOA_ID_APPLOVIN},
            JsonField{"BannerEventToken", &AdsSetting::BannerEventToken},
            JsonField{"InterstitialEventToken", &AdsSetting::InterstitialEventToken},
            JsonField{"RewardedEventToken", &AdsSetting::RewardedEventToken},
            JsonField{"AOAEventToken", &AdsSetting::AOAEventToken},
            JsonField{"InterstitialImpToken", &AdsSetting::InterstitialImpToken},
            JsonField{"RewardedVideoImpToken", &AdsSetting::RewardedVideoImpToken},
            JsonField{"IsUseAppOpenAd", &AdsSetting::IsUseAppOpenAd},
            JsonField{"IsShowBanner", &AdsSetting::IsShowBanner},
            JsonField{"IsBannerInStart", &AdsSetting::IsBannerInStart},
            JsonField{"BannerColor", &AdsSetting::BannerColor},
            JsonField{"MaxClickBanner", &AdsSetting::MaxClickBanner},
            JsonField{"TimeBetweenRefocusShow", &AdsSetting::TimeBetweenRefocusShow},
            JsonField{"TimeBetweenShowFull", &AdsSetting::TimeBetweenShowFull},
            JsonField{"MaxClickFull", &AdsSetting::MaxClickFull},
            JsonField{"MaxClickVideo", &AdsSetting::MaxClickVideo},
            JsonField{"IsRefocusShowAds", &AdsSetting::IsRefocusShowAds},
        };
    }

    // The scene names the same members as the stored form.
    template <class R>
    static void Reflect(R& r) {
        std::apply(
            [&r](const auto&... field) { (r.Field(std::string(field.name), field.member), ...); },
            JsonFields());
    }
};
