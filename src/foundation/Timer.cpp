/*
 * Counts seconds down in a coroutine run by the manager object: show the count, lower it, wait one
 * second, repeat. CountDown cancels an earlier run before starting its own. A pause only raises a
 * flag that the routine checks after each wait, while a complete stop cancels the coroutine.
 */
#include "foundation/Timer.h"

#include "foundation/TimeExtension.h"

void Timer::CountDown(int second, std::function<void()> finish) {
    if (!countDownText) {
        countDownText = GetComponent<engine::Text>();
    }
    currentSecond = second;
    StopCountDown(true);
    countDownRunner = NimloExtension::Common::NimloExtensionsManager::Instance();
    const unsigned started = ++countDownsStarted;
    const engine::Coroutine routine =
        countDownRunner->StartCoroutine(CountDownRoutine(std::move(finish)));
    // On a new timer, CountDown(0) whose finish calls CountDown(5) arrives here with started at 1
    // and the counter at 2, so the handle of the 5-second run is kept.
    if (started == countDownsStarted) {
        ieCountDown = routine;
    }
}

void Timer::StopCountDown(bool completely) {
    if (!completely) {
        isStop = true;
        return;
    }
    if (countDownRunner) {
        countDownRunner->StopCoroutine(ieCountDown);
    }
    ieCountDown = {};
}

std::string Timer::GetCountDownFormat(int second, TimerType type) {
    switch (type) {
        case TimerType::hour:
            return TimeExtension::GetHourFormat(second);
        case TimerType::minute:
            return TimeExtension::GetMinuteFormat(second);
        case TimerType::second:
            break;
    }
    return std::to_string(second);
}

// t = 0: shows n; t = 1 s: n - 1; ...; t = n - 1 s: 1; t = n s: finish, with no text of its
// own. A pause holds the count after the tick in which it was asked for.
engine::Routine Timer::CountDownRoutine(std::function<void()> finish) {
    const engine::Ref<Timer> self(this);
    while (currentSecond > 0) {
        if (countDownText) {
            countDownText->SetText(GetCountDownFormat(currentSecond, type));
        }
        // Lowered before the wait, so with 5 on screen the field holds 4; AddSecond(10) then makes
        // the next text show 14.
        --currentSecond;
        co_await engine::WaitForSecondsRealtime(1.0);
        if (!self) {
            co_return;
        }
        if (isStop) {
            // The wait also ends when the timer is destroyed, else a paused routine would never
            // finish.
            const engine::WaitUntil resumed([self] { return !self || !self->isStop; });
            co_await resumed;
            if (!self) {
                co_return;
            }
        }
    }
    if (finish) {
        finish();
    }
}
