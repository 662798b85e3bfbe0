#pragma once

#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;
class World;

// The widgets of the test ad network: a full-screen house advertisement and a bottom banner
// strip, each on its own persistent canvas above every game screen (the game's screens sort
// at 10 to 100). The banner sorts below the full-screen ad, as a phone's banner lies under an
// ad that covers the app. Built once, hidden until used.
//
//   TestAd/Panel                 covers the screen, takes every tap meant for the game
//   TestAd/Panel/Play            the ad's picture and "Play" button: a tap is a click
//   TestAd/Panel/Countdown       "Reward in 12 s", "Ad closes in 3 s"
//   TestAd/Panel/CloseButton     "X", shown after the format's close time
//   TestAdBanner/Strip           full width, 8% of the screen height, a tap is a click
class TestAdScreens {
public:
    static constexpr int PANEL_SORTING_ORDER = 1000;
    static constexpr int BANNER_SORTING_ORDER = 900;
    static constexpr float BANNER_HEIGHT_SHARE = 0.08f;

    explicit TestAdScreens(World& world);
    ~TestAdScreens();
    TestAdScreens(const TestAdScreens&) = delete;
    TestAdScreens& operator=(const TestAdScreens&) = delete;

    Event<> onPanelClicked;
    Event<> onCloseClicked;
    Event<> onBannerClicked;

    void ShowPanel(AdFormat format);
    void SetCountdown(const std::string& text);
    void SetCloseButtonShown(bool shown);
    void HidePanel();
    bool PanelShows() const;

    void ShowBanner(Color background);
    void HideBanner();
    bool BannerShows() const;

    // Null once the world has destroyed them (when it shuts down).
    GameObject* PanelObject() const { return panel.Get(); }
    GameObject* BannerObject() const { return strip.Get(); }
    Button* CloseButton() const { return closeButton.Get(); }

private:
    void BuildPanel(World& world);
    void BuildBanner(World& world);

    Ref<GameObject> panel;
    Ref<GameObject> strip;
    Ref<Image> stripImage;
    Ref<Text> headline;
    Ref<Text> countdown;
    Ref<Button> closeButton;
    Ref<Button> playButton;
    Ref<Button> bannerButton;
};

}  // namespace engine
