/*
 * Limits how often an action runs: with a delay of 2 and a last permitted call at 10, a call at 12
 * is refused and one at 12.5 passes.
 */
#include "foundation/DelayCaller.h"

#include "platform/core/Time.h"

DelayCaller::DelayCaller(float timeDelay)
    : timeDelay(timeDelay), lastTimeCall(engine::Time::GameTime()) {}

bool DelayCaller::Call() {
    const float now = engine::Time::GameTime();
    if (now > lastTimeCall + timeDelay) {
        lastTimeCall = now;
        return true;
    }
    return false;
}

void DelayCaller::ResetLastTime() {
    lastTimeCall = engine::Time::GameTime();
}
