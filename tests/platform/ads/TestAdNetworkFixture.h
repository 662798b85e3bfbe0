/*
 * Gives ad tests a simulated network in a world whose time they advance by hand, with callbacks
 * turned into lines of text. SetUp builds the network with short, round times. Initialize and
 * LoadOne then bring it to a known state and clear the log, so a test compares heard with the
 * lines it caused itself. Full-screen formats and banners have separate callback sets that write
 * to the same log, which keeps the order between them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/TestAdNetwork.h"
#include "platform/core/World.h"

// A world with a test ad network whose ads load in 1 s and run a round number of seconds, and
// a log of every callback as "format event unit" lines, in the order they came.
class TestAdNetworkFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 0.125;  // exact in binary, so times add up exactly
    static constexpr std::uint64_t SEED = 12;
    inline static const std::string UNIT = "unit-1";

    static engine::TestAdNetworkSettings QuickSettings() {
        engine::TestAdNetworkSettings settings;
        settings.initializationSeconds = 0.5;
        for (engine::TestAdFormatSettings* format :
             {&settings.interstitial, &settings.rewarded, &settings.appOpen, &settings.banner}) {
            format->loadSeconds = 1;
        }
        settings.rewarded.adSeconds = 15;
        settings.rewarded.closeButtonSeconds = 5;
        settings.interstitial.adSeconds = 5;
        settings.interstitial.closeButtonSeconds = 3;
        settings.bannerRefreshSeconds = 10;
        return settings;
    }

    void SetUp() override { Make(QuickSettings(), false); }

    // A test can call this again for other settings. The old network is destroyed before the new
    // one is built in the same world, and the callbacks are registered afresh because they were
    // set on the old object. The log is not cleared.
    void Make(const engine::TestAdNetworkSettings& settings, bool completesByItself) {
        network.reset();
        network = std::make_unique<engine::TestAdNetwork>(world, settings, SEED, completesByItself);
        for (engine::AdFormat format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded,
                                        engine::AdFormat::AppOpen}) {
            network->SetCallbacks(format, Recording(format));
        }
        network->SetBannerCallbacks(BannerRecording());
    }

    // Runs frames until `seconds` of real time have passed.
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.5 s is 0.5 / 0.125 = 4 frames, and 0.1 s becomes 1.
        for (int frames = static_cast<int>(seconds / FRAME + 0.5); frames > 0; --frames) {
            world.Frame(FRAME);
        }
    }

    void Initialize() {
        network->Initialize("sdk-key", [this](const engine::AdConfiguration& configuration) {
            heard.push_back("initialized " + configuration.countryCode);
        });
        // Matches initializationSeconds in QuickSettings; slower settings need a longer run before
        // the network is ready.
        Run(0.5);
        heard.clear();
    }

    // Initialised, with an ad of the format loaded and the log cleared.
    void LoadOne(engine::AdFormat format) {
        if (!network->IsInitialized()) {
            Initialize();
        }
        network->Load(format, UNIT);
        // Equals the loadSeconds that QuickSettings gives the formats.
        Run(1.0);
        // A failure here ends this helper but not the calling test, unless the call is wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(network->IsReady(format, UNIT));
        heard.clear();
    }

    engine::AdCallbacks Recording(engine::AdFormat format) {
        const std::string name = engine::AdFormatName(format);
        engine::AdCallbacks callbacks;
        auto line = [this, name](const char* event) {
            // The callback outlives this function, so name is copied into it. The event is kept as
            // a bare pointer, so pass string literals, as the calls below do.
            return [this, name, event](const std::string& unit, const engine::AdInfo&) {
                heard.push_back(name + " " + event + " " + unit);
            };
        };
        callbacks.loaded = line("loaded");
        callbacks.displayed = line("displayed");
        callbacks.clicked = line("clicked");
        callbacks.hidden = line("hidden");
        callbacks.revenuePaid = line("revenuePaid");
        callbacks.rewardReceived = line("rewardReceived");
        // Failure lines end with the name of the error code after the unit, so expected lines need
        // that extra word.
        callbacks.loadFailed = [this, name](const std::string& unit, engine::AdErrorCode code) {
            heard.push_back(name + " loadFailed " + unit + " " + engine::AdErrorCodeName(code));
        };
        callbacks.displayFailed = [this, name](const std::string& unit, engine::AdErrorCode code,
                                               const std::string&, const engine::AdInfo&) {
            heard.push_back(name + " displayFailed " + unit + " " + engine::AdErrorCodeName(code));
        };
        return callbacks;
    }

    engine::BannerCallbacks BannerRecording() {
        engine::BannerCallbacks callbacks;
        auto line = [this](const char* event) {
            return [this, event](const std::string& unit, const engine::AdInfo&) {
                heard.push_back(std::string("BANNER ") + event + " " + unit);
            };
        };
        callbacks.loaded = line("loaded");
        callbacks.clicked = line("clicked");
        callbacks.revenuePaid = line("revenuePaid");
        callbacks.loadFailed = [this](const std::string& unit, engine::AdErrorCode code) {
            heard.push_back("BANNER loadFailed " + unit + " " + engine::AdErrorCodeName(code));
        };
        return callbacks;
    }

    using Lines = std::vector<std::string>;

    // Declared before the network that is built on it, so it is destroyed after it.
    engine::World world;
    std::unique_ptr<engine::TestAdNetwork> network;
    Lines heard;
};
