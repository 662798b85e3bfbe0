/*
 * Starts a coroutine on enable that walks through `giftBox` for ever, one entry per `time`.
 */
#include "ui/anim/LoadingTextAnim.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void LoadingTextAnim::OnEnable() {
    // With `loop` at 0 the routine would spin for ever without reaching its wait.
    if (loop <= 0 || time <= 0.0f) {
        engine::Debug::LogError("LoadingTextAnim on '" + GetGameObject().Path() + "': loop " +
                                std::to_string(loop) + " and time " + std::to_string(time) +
                                " must both be above 0, so it does not run");
        return;
    }
    StartCoroutine(Steps());
}

engine::Routine LoadingTextAnim::Steps() {
    while (true) {
        for (int step = 0; step < loop; ++step) {
            const auto index = static_cast<std::size_t>(step);
            // A missing or empty entry is skipped but still takes its `time`, so the rhythm holds.
            if (index < giftBox.size() && giftBox[index]) {
                giftBox[index]->SetActive(true);
            }
            co_await engine::WaitForSeconds(time);
        }
    }
}
