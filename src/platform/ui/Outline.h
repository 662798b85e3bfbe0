#pragma once

#include "platform/ui/Shadow.h"

namespace engine {

// A shadow drawn four times, at (±x, ±y) of `effectDistance`, so the graphic gets a rim of
// `effectColor` all round.
class Outline final : public Shadow {
public:
    template <class R>
    static void Reflect(R& r) {
        Shadow::Reflect(r);
    }
};

}  // namespace engine
