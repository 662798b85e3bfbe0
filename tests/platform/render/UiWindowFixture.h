#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/FrameImage.h"
#include "platform/render/GameWindow.h"
#include "platform/render/TestWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// A canvas drawn in a real window and read back. The canvas' reference size is the window's
// own divided by the scale DrawFrame is given, so one reference pixel is that many screen
// pixels.
class UiWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!render_test::HasDisplay()) {
            GTEST_SKIP() << render_test::NO_DISPLAY;
        }
        std::string error;
        window = render_test::OpenWindow(error);
        ASSERT_TRUE(window) << error;
        canvas = world.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    }

    void TearDown() override {
        window.reset();
        engine::Screen::SetSize(540, 960);
    }

    // An element by its lower-left corner and size, in reference pixels of its parent.
    engine::RectTransform* Element(const char* name, engine::Transform& parent,
                                   engine::Vector2 corner, engine::Vector2 size) {
        auto* rect = world.CreateGameObject(name, &parent)->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(corner);
        rect->SetSizeDelta(size);
        return rect;
    }

    engine::FrameImage DrawFrame(float canvasScale = 1.0f) {
        window->PollEvents(world);
        canvas->SetReferenceResolution(
            {static_cast<float>(engine::Screen::Width()) / canvasScale,
             static_cast<float>(engine::Screen::Height()) / canvasScale});
        window->Render(world);
        engine::FrameImage image = window->ReadFrame();
        window->Present();
        return image;
    }

    // A pixel given from the screen's lower-left corner.
    static engine::Color Pixel(const engine::FrameImage& image, int x, int y) {
        return image.At(x, image.height - 1 - y);
    }

    static bool IsRed(engine::Color pixel) {
        return pixel.r > 0.9f && pixel.g < 0.1f && pixel.b < 0.1f;
    }

    engine::World world;
    std::unique_ptr<engine::GameWindow> window;
    engine::Canvas* canvas = nullptr;
};
