#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"

// A combo badge "x{count}": hidden until ShowCombo, then it pops (grow to `scale` and back,
// `timeScale` each way), stays `timeShow` and hides; game time. The badge's sprite and the
// text's colour rise with the count through five tiers.
//
// From ShowCombo (game time): 0 grow, timeScale shrink, 2 × timeScale hold,
// 2 × timeScale + timeShow hidden. A new ShowCombo restarts from 0.
class ComboEffect : public engine::Behaviour {
public:
    // The lowest count of tiers 1 to 4; below the first is tier 0.
    static constexpr std::array<int, 4> TIER_STARTS{50, 100, 150, 300};

    void Start() override;

    void ShowCombo(int comboCount);
    static int TierOf(int comboCount);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("scale", &ComboEffect::scale);
        r.Field("timeScale", &ComboEffect::timeScale);
        r.Field("timeShow", &ComboEffect::timeShow);
        r.Field("badgeImage", &ComboEffect::badgeImage);
        r.Field("comboText", &ComboEffect::comboText);
        r.Field("sprites", &ComboEffect::sprites);
        r.Field("colors", &ComboEffect::colors);
    }

private:
    engine::Routine Pop();

    float scale = 1.3f;
    float timeScale = 0.15f;  // seconds each way
    float timeShow = 1.0f;
    engine::Ref<engine::Image> badgeImage;
    engine::Ref<engine::Text> comboText;
    std::vector<engine::VectorSprite*> sprites;  // one per tier
    std::vector<engine::Color> colors;           // one per tier

    engine::Coroutine popping;
};
