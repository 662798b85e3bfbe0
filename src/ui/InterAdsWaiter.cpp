/*
 * Decides when an interstitial is due and runs the countdown before it. CheckLoop polls, ShowAds
 * starts the countdown as a fill tween or a plain wait, and both end in OnCountdownEnd, which
 * requests the ad. Its close callback restarts the interval from lastTimeShow and timeDelayShow,
 * and isWaittingShow keeps a second countdown from starting meanwhile.
 */
#include "ui/InterAdsWaiter.h"

#include <algorithm>

#include "data/DataManager.h"
#include "platform/core/Time.h"
#include "platform/tween/WidgetShortcuts.h"
#include "services/AdManager.h"

namespace {

// Holds one step too many because the count is already 1 after the first ad: 145 - 5 * 1 = 140.
// The floor of 90 is reached at 11 ads, 145 - 55.
constexpr float DELAY_AFTER_FIRST_PLUS_STEP = 145.0f;
constexpr float DELAY_STEP = 5.0f;
constexpr float SHORTEST_DELAY = 90.0f;

int NumShowInter() {
    const DataManager* data = DataManager::Ins();
    return data ? data->NumShowInter() : 0;
}

}  // namespace

float InterAdsWaiter::GetTimeDelayShow(int numShowInter) {
    if (numShowInter <= 0) {
        return 0.0f;
    }
    return std::max(SHORTEST_DELAY,
                    DELAY_AFTER_FIRST_PLUS_STEP - DELAY_STEP * static_cast<float>(numShowInter));
}

void InterAdsWaiter::Start() {
    // The interval counts from here as if an ad had just closed: with a count of 3, 130 s must
    // pass first.
    lastTimeShow = engine::Time::GameTime();
    RecomputeDelay();
    SetPanelActive(false);
    // Checked once: if the service is missing now, the loop is not started later.
    if (AdManager::Ins()) {
        StartCoroutine(CheckLoop());
    }
}

void InterAdsWaiter::RecomputeDelay() {
    timeDelayShow = GetTimeDelayShow(NumShowInter());
}

bool InterAdsWaiter::IsDue(bool canShowFull, bool haveShowFull) const {
    // After an ad that closed at 200 s with a delay of 140, the next is due just past 340 s.
    const float now = engine::Time::GameTime();
    // A phone runs no frames while the game is paused (an ad in front of it); this game's
    // frames go on, so the check waits for the game to be in front again.
    return now > lastTimeShow + timeDelayShow && now >= EARLIEST_GAME_SECONDS && canShowFull &&
           haveShowFull && !isWaittingShow && !GetWorld().IsPaused();
}

engine::Routine InterAdsWaiter::CheckLoop() {
    while (true) {
        // The wait comes first, so the `continue` below cannot spin without yielding.
        co_await engine::WaitForSeconds(CHECK_SECONDS);
        const AdManager* ads = AdManager::Ins();
        if (!ads) {
            continue;
        }
        // Both are asked every time, as the ad service expects.
        const bool canShowFull = ads->CanShowFull();
        const bool haveShowFull = ads->HaveShowFull();
        if (IsDue(canShowFull, haveShowFull)) {
            ShowAds();
        }
    }
}

void InterAdsWaiter::ShowAds() {
    SetPanelActive(true);
    // Makes IsDue false; otherwise the next check, a second later, would start another countdown
    // over this one.
    isWaittingShow = true;
    if (!progress) {
        StartCoroutine(CountdownWithoutFill());
        return;
    }
    progress->SetFillAmount(1.0f);
    const engine::Ref<InterAdsWaiter> self(this);
    engine::DOFillAmount(*progress, 0.0f, timeWaitShow)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) {
                self->OnCountdownEnd();
            }
        });
}

engine::Routine InterAdsWaiter::CountdownWithoutFill() {
    // Without a fill image the panel stays up just as long.
    co_await engine::WaitForSeconds(timeWaitShow);
    OnCountdownEnd();
}

void InterAdsWaiter::OnCountdownEnd() {
    isWaittingShow = false;
    SetPanelActive(false);
    AdManager* ads = AdManager::Ins();
    if (!ads) {
        return;
    }
    const engine::Ref<InterAdsWaiter> self(this);
    ads->ShowFull(PLACEMENT, [self] {
        if (self) {
            self->OnInterstitialClosed();
        }
    });
}

void InterAdsWaiter::OnInterstitialClosed() {
    lastTimeShow = engine::Time::GameTime();
    if (DataManager* data = DataManager::Ins()) {
        data->SetNumShowInter(data->NumShowInter() + 1);
    }
    // Must follow the raised count: after the first ad this turns the delay from 0 into 140.
    RecomputeDelay();
}

void InterAdsWaiter::SetPanelActive(bool active) {
    if (mainObject) {
        mainObject->SetActive(active);
    }
}
