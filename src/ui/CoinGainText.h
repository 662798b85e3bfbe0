#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/UIPositionControl.h"

// The "+N" that rises over the player when picked-up money is credited. The widget follows
// the player; its text starts `startHeight` above the player's feet, rises `riseHeight` more
// and fades out over `riseTime`, then the widget goes back to its pool. Coins that arrive
// while it is still showing are added to the same text.
class CoinGainText : public UIPositionControl {
public:
    // Starts the rise afresh with `coins`.
    void Show(int coins);
    // Adds to the amount shown, leaving the rise where it is.
    void Add(int coins);
    int Coins() const { return coins; }

    template <class R>
    static void Reflect(R& r) {
        UIPositionControl::Reflect(r);
        r.Field("amountText", &CoinGainText::amountText);
        r.Field("startHeight", &CoinGainText::startHeight);
        r.Field("riseHeight", &CoinGainText::riseHeight);
        r.Field("riseTime", &CoinGainText::riseTime);
    }

private:
    void ShowAmount();

    engine::Ref<engine::Text> amountText;
    float startHeight = 150.0f;  // reference pixels above the followed point
    float riseHeight = 90.0f;
    float riseTime = 0.8f;  // game seconds
    int coins = 0;
    engine::Tween riseTween;
    engine::Tween fadeTween;
};
