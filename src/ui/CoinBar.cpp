/*
 * Keeps the coin text equal to the balance and shakes the bar on a money warning, both driven by
 * DataManager's events between Start and OnDestroy. isPlayingWarning lets one shake run at a time.
 */
#include "ui/CoinBar.h"

#include <string>

#include "data/DataManager.h"
#include "goods/DeveloperMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float WARNING_SECONDS = 0.5f;
constexpr float WARNING_STRENGTH = 20.0f;
constexpr int WARNING_VIBRATO = 10;
constexpr float WARNING_RANDOMNESS = 90.0f;

}  // namespace

void CoinBar::Start() {
    // The event reports only later changes, so the starting balance has to be shown here.
    UpdateCoin();
    DataManager::OnCoinChange.AddListener(this, [this] { UpdateCoin(); });
    DataManager::OnWarningMoneyEvent.AddListener(this, [this] { PlayWarning(); });
}

void CoinBar::OnDestroy() {
    DataManager::OnCoinChange.RemoveListener(this);
    DataManager::OnWarningMoneyEvent.RemoveListener(this);
}

void CoinBar::Update() {
    // In developer mode the W key plays the warning without a failed purchase.
    if (DeveloperMode::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::W)) {
        PlayWarning();
    }
}

void CoinBar::UpdateCoin() {
    DataManager* data = DataManager::Ins();
    if (coinText && data) {
        coinText->SetText(std::to_string(data->Coin()));
    }
}

void CoinBar::PlayWarning() {
    if (isPlayingWarning) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    // Set only after the rectangle is found: with no tween to clear it, the flag would block every
    // later warning.
    isPlayingWarning = true;
    engine::DOShakeAnchorPos(*rect, WARNING_SECONDS, WARNING_STRENGTH, WARNING_VIBRATO,
                             WARNING_RANDOMNESS, true)
        .OnKill([bar = engine::Ref<CoinBar>(this)] {
            // The bar may be destroyed before the tween is killed.
            if (bar) {
                bar->isPlayingWarning = false;
            }
        });
}
