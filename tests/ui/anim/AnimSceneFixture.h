#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuiFixture.h"

// A bare world for one animated widget at a time, stepped in short frames so that a test can
// read a value at the moment a timeline names, give or take a millisecond.
class AnimScene : public ::testing::Test {
protected:
    static constexpr double STEP = 0.001;

    engine::World world;
    double elapsed = 0.0;

    // An inactive widget, so the fields can be set as content sets them before it wakes.
    engine::GameObject& MakeWidget(const std::string& name = "Widget") {
        engine::GameObject* widget = world.CreateGameObject(name);
        widget->SetActive(false);
        widget->AddComponent<engine::RectTransform>();
        return *widget;
    }

    template <class Member>
    Member& Add(engine::GameObject& widget) {
        return *widget.AddComponent<Member>();
    }

    // Runs frames until `seconds` have passed since the scene began.
    void RunUntil(double seconds) {
        while (elapsed + STEP / 2 < seconds) {
            world.Frame(STEP);
            elapsed += STEP;
        }
    }
    void RunFor(double seconds) { RunUntil(elapsed + seconds); }

    static float ScaleX(const engine::GameObject& widget) {
        return widget.GetTransform().LocalScale().x;
    }
    static float ScaleY(const engine::GameObject& widget) {
        return widget.GetTransform().LocalScale().y;
    }
    static float Height(const engine::GameObject& widget) {
        return widget.GetTransform().LocalPosition().y;
    }
    // The z angle in (-180, 180].
    static float AngleZ(const engine::GameObject& widget) {
        const float z = widget.GetTransform().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

using gui_test::SetField;
