#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "player/Player.h"
#include "support/FirstMart.h"

namespace staff_test {

// The first mart from a fresh save with the player parked in the far front corner, away from
// every pile, the desk and the bin spot, so whatever moves there is the staff's doing.
class StaffMart : public testing::Test {
protected:
    void SetUp() override {
        mart.The<Player>().GetTransform().SetPosition(engine::Vector3(-8, 0, -8));
        mart.Step();
    }

    // A copy of a stored template standing at `position` (it wakes before this returns), and
    // its first component of type T, on the root or below.
    template <class T>
    T* Place(const std::string& prefab, engine::Vector3 position) {
        engine::GameObject* source = engine::Resources::LoadTemplate(prefab);
        EXPECT_NE(source, nullptr) << prefab;
        if (!source) {
            return nullptr;
        }
        engine::GameObject* copy =
            mart.World().Instantiate(*source, position, engine::Quaternion::Identity());
        return copy->GetComponentInChildren<T>();
    }

    // Steps until `done` holds; false after `seconds` of 60 Hz frames.
    template <class Condition>
    bool StepUntil(Condition done, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) {
                return true;
            }
            mart.Step();
        }
        return done();
    }
    void StepFor(double seconds) { mart.Step(static_cast<int>(seconds * 60 + 0.5)); }

    FirstMart mart;
};

}  // namespace staff_test
