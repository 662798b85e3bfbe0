#pragma once

#include <functional>
#include <string>

#include "foundation/AutoInstantiateSingleton.h"
#include "foundation/TimerType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

// An on-screen countdown in whole seconds of real time. The countdown runs on the kit's
// manager object rather than on the timer, so it keeps going while the timer's screen is
// hidden or inactive; a timer that is destroyed ends it without calling `finish`.
class Timer : public engine::Behaviour {
public:
    // Starts, or restarts without calling the earlier `finish`, a countdown of `second`
    // seconds shown in the timer's text; `finish` runs one second after "1" was shown, or at
    // once, inside this call, for 0 or less.
    void CountDown(int second, std::function<void()> finish = {});
    // Takes effect at the next tick.
    void AddSecond(int second) { currentSecond += second; }
    // `completely` ends the countdown for good without `finish`; otherwise it pauses it.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    void SetType(TimerType value) { type = value; }
    int CurrentSecond() const { return currentSecond; }

    // `second` shows the plain number, without the leading zero of GetSecondFormat.
    static std::string GetCountDownFormat(int second, TimerType type);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("type", &Timer::type);
        r.Field("countDownText", &Timer::countDownText);
    }

private:
    engine::Routine CountDownRoutine(std::function<void()> finish);

    TimerType type = TimerType::hour;
    // Taken from the timer's own object at the first countdown when the scene leaves it empty.
    engine::Ref<engine::Text> countDownText;
    engine::Coroutine ieCountDown;
    engine::Ref<NimloExtension::Common::NimloExtensionsManager> countDownRunner;
    // Counts CountDown calls, so that a countdown which finished inside its own start (and
    // whose `finish` may have started the next one) is not recorded over its successor.
    unsigned countDownsStarted = 0;
    bool isStop = false;
    int currentSecond = 0;
};
