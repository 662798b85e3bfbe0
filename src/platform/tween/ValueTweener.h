/*
 * Moves a value from a start read through the getter to an end, writing each result through the
 * setter. CaptureStart has to run before ApplyAt, because it fills the start and the change that
 * ApplyAt scales by the eased fraction.
 */
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tweener.h"

namespace engine {

template <class T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// Tweens a value from what the getter reads at start-up to `end` (an offset when relative).
template <TweenableValue T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(TweenManager& manager, std::function<T()> getter, std::function<void(T)> setter,
                 T end, double duration)
        : Tweener(manager, duration),
          getter(std::move(getter)),
          setter(std::move(setter)),
          end(end) {}

private:
    void CaptureStart() override {
        start = getter();
        // A relative end becomes absolute here: start 3 and end 2 give end 5 and change 2. A
        // second capture with isRelative still set would add the start again.
        if (isRelative) {
            end = start + end;
        }
        change = end - start;
    }

    void ApplyAt(double elapsed) override {
        const float eased = EasedFraction(elapsed);
        const int cycles = IncrementalCycles();
        if (eased == 1.0f && cycles == 0) {
            setter(end);  // exactly, not start + change
        } else {
            // Each earlier incremental cycle adds one whole change: start 0, change 10, cycles 2
            // and eased 0.5 give 25.
            setter(start + change * (static_cast<float>(cycles) + eased));
        }
    }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;
    T change{};
};

}  // namespace engine
