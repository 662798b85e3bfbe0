#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CountdownData.h"

// The countdown on an advertisement button: the button rests unclickable while it counts, and
// the remaining seconds are stored every second so that a restart can resume them.
class ButtonTimer : public engine::Behaviour {
public:
    void Awake() override;

    // Counts down from `second`, one per second of game time; 0 or less ends at once.
    void Being(int second);
    // Makes the button clickable again and hides the countdown.
    void OnEnd();

    int RemainingDuration() const { return remainingDuration; }
    // The seconds stored when this timer was created; -1 when none were.
    int DurationLeft() const { return durationLeft; }
    bool IsCounting() const { return counting; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("timer", &ButtonTimer::timer);
        r.Field("buttonData", &ButtonTimer::buttonData);
        r.Field("thisButton", &ButtonTimer::thisButton);
        r.Field("timerText", &ButtonTimer::timerText);
    }

private:
    engine::Routine Countdown();
    bool HasKey() const;
    void StoreRemaining() const;

    engine::Ref<engine::Transform> timer;
    engine::Ref<CountdownData> buttonData;
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Text> timerText;
    int remainingDuration = 0;
    int durationLeft = -1;
    bool counting = false;
    engine::Coroutine countdown;
};
