/*
 * Implements the client interface with empty bodies, so callers can use it without asking whether
 * ads exist. Callbacks handed in are dropped and never run: code that waits for initialized,
 * loadFailed or hidden before it goes on must ask IsInitialized or IsReady first, and both answer
 * false here.
 */
#pragma once

#include "platform/ads/AdMediationClient.h"

namespace engine {

// No ad networks at all: initialisation never completes, so nothing is ever loaded or shown.
class NullAdMediationClient final : public AdMediationClient {
public:
    void Initialize(const std::string&, std::function<void(const AdConfiguration&)>) override {}
    bool IsInitialized() const override { return false; }
    std::string CountryCode() const override { return {}; }
    void SetCallbacks(AdFormat, AdCallbacks) override {}
    void Load(AdFormat, const std::string&) override {}
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat, const std::string&, const std::string&) override {}
    void SetBannerCallbacks(BannerCallbacks) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
};

}  // namespace engine
