/*
 * Show sets the amount and starts two tweens of equal length, a rise and a fade; the fade's end
 * returns the widget to its pool. Add changes only the number.
 */
#include "ui/CoinGainText.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/RectTransform.h"

void CoinGainText::Show(int value) {
    coins = value;
    ShowAmount();
    auto* textRect = amountText ? amountText->GetComponent<engine::RectTransform>() : nullptr;
    if (!textRect) {
        return;
    }
    // A reused widget may still have tweens, which would fight the new ones over position and
    // alpha.
    riseTween.Kill();
    fadeTween.Kill();
    textRect->SetAnchoredPosition(engine::Vector2(0.0f, startHeight));
    amountText->SetAlpha(1.0f);
    // With 150, 90 and 0.8, the text is at 217.5 after 0.4 seconds, three quarters of its rise,
    // with alpha still 0.75.
    riseTween =
        engine::DOAnchorPos(*textRect, engine::Vector2(0.0f, startHeight + riseHeight), riseTime)
            .SetEase(engine::Ease::OutQuad);
    // Fully readable for the first part of the rise, then gone by its end.
    fadeTween = engine::DOFade(*amountText, 0.0f, riseTime)
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([self = engine::Ref<CoinGainText>(this)] {
                        if (self) {
                            self->Recyle();
                        }
                    });
}

void CoinGainText::Add(int value) {
    coins += value;
    ShowAmount();
}

void CoinGainText::ShowAmount() {
    if (amountText) {
        amountText->SetText("+" + std::to_string(coins));
    }
}
