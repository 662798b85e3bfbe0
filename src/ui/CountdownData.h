#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// Names the stored key of one advertisement button's countdown; the button's ButtonTimer
// reads and writes the remaining seconds under it.
class CountdownData : public engine::Behaviour {
public:
    const std::string& CountdownName() const { return countdownName; }
    void SetCountdownName(std::string value) { countdownName = std::move(value); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("countdownName", &CountdownData::countdownName);
    }

private:
    std::string countdownName;
};
