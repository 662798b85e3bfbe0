#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

// The play screen's watch for interstitials: once a second of play it asks the ad service
// whether one is due and ready, and then shows a short countdown panel before it.
class InterAdsWaiter : public engine::Behaviour {
public:
    // No interstitial in the first minutes after the application started.
    static constexpr float EARLIEST_GAME_SECONDS = 150.0f;
    static constexpr double CHECK_SECONDS = 1.0;
    static constexpr const char* PLACEMENT = "show_full";

    void Start() override;

    // True while the countdown runs; the play screen's navigation buttons wait for it.
    bool IsWaittingShow() const { return isWaittingShow; }
    float TimeDelayShow() const { return timeDelayShow; }

    // Seconds that must pass after the previous interstitial, shrinking with each one shown:
    // none before the first, 140 after it, 5 fewer for each further one, never under 90.
    static float GetTimeDelayShow(int numShowInter);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("mainObject", &InterAdsWaiter::mainObject);
        r.Field("progress", &InterAdsWaiter::progress);
        r.Field("timeWaitShow", &InterAdsWaiter::timeWaitShow);
    }

private:
    void RecomputeDelay();
    bool IsDue(bool canShowFull, bool haveShowFull) const;
    engine::Routine CheckLoop();
    void ShowAds();
    engine::Routine CountdownWithoutFill();
    void OnCountdownEnd();
    void OnInterstitialClosed();
    void SetPanelActive(bool active);

    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<engine::Image> progress;
    float timeWaitShow = 2.0f;
    float timeDelayShow = 20.0f;
    float lastTimeShow = 0.0f;
    bool isWaittingShow = false;
};
