#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Where an element sits in its parent, as a scene would configure its RectTransform.
struct UiLayout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0.0f, 0.0f};
    engine::Vector2 sizeDelta{100.0f, 100.0f};
};

// A 540 x 960 screen with one canvas laid out for 720 x 1280 (fit to width), so one reference
// pixel is 0.75 screen pixels and every conversion has a scale to get wrong.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float SCALE = 0.75f;

    UiFixture() {
        engine::Screen::SetSize(540, 960);
        canvas = MakeCanvas("Canvas", 0);
    }
    ~UiFixture() override { engine::Screen::SetSize(540, 960); }

    engine::Canvas* MakeCanvas(std::string name, int sortingOrder) {
        engine::GameObject* object = world.CreateGameObject(std::move(name));
        auto* made = object->AddComponent<engine::Canvas>();
        made->SetReferenceResolution({720.0f, 1280.0f});
        made->SetMatchWidthOrHeight(0.0f);
        made->SetSortingOrder(sortingOrder);
        return made;
    }

    engine::RectTransform* MakeElement(std::string name, engine::Transform& parent,
                                       const UiLayout& layout) {
        engine::GameObject* object = world.CreateGameObject(std::move(name), &parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(layout.anchorMin);
        rect->SetAnchorMax(layout.anchorMax);
        rect->SetPivot(layout.pivot);
        rect->SetAnchoredPosition(layout.anchoredPosition);
        rect->SetSizeDelta(layout.sizeDelta);
        return rect;
    }

    // An element that draws, so the pointer can hit it.
    engine::RectTransform* MakePanel(std::string name, engine::Transform& parent,
                                     const UiLayout& layout) {
        engine::RectTransform* rect = MakeElement(std::move(name), parent, layout);
        rect->GetGameObject().AddComponent<engine::Image>();
        return rect;
    }

    // Reference pixels of the canvas to screen pixels.
    static engine::Vector2 OnScreen(engine::Vector2 reference) { return reference * SCALE; }

    engine::World world;
    engine::Canvas* canvas = nullptr;
};
