#include <benchmark/benchmark.h>

#include <imgui.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr int BUTTONS = 12;

RectTransform* Element(World& world, Transform& parent, Vector2 position, Vector2 size) {
    auto* rect = world.CreateGameObject("Element", &parent)->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// A play screen's worth of buttons, each a face, an icon and a label; with effects, the face has
// a shadow and the icon and the label an outline, as the shipped play screen has.
void BuildButtons(World& world, bool effects) {
    auto* canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->SetReferenceResolution({720, 1280});
    for (int i = 0; i < BUTTONS; ++i) {
        const Vector2 at(i % 2 == 0 ? -260.0f : 260.0f, 560.0f - 90.0f * static_cast<float>(i / 2));
        RectTransform* face = Element(world, canvas->GetTransform(), at, {176, 76});
        face->GetGameObject().AddComponent<Image>();
        RectTransform* icon = Element(world, face->GetTransform(), {-50, 0}, {58, 58});
        icon->GetGameObject().AddComponent<Image>()->SetColor({1, 0.8f, 0.2f, 1});
        RectTransform* label = Element(world, face->GetTransform(), {30, 0}, {100, 76});
        auto* text = label->GetGameObject().AddComponent<Text>();
        text->SetText("Upgrades");
        text->SetFontSize(24);
        if (effects) {
            face->GetGameObject().AddComponent<Shadow>();
            icon->GetGameObject().AddComponent<Outline>();
            label->GetGameObject().AddComponent<Outline>();
        }
    }
}

// The UI pass alone, into an ImGui frame without a window: 12 buttons without (0) and with (1)
// their shadows and outlines.
void BM_DrawPlayScreenButtons(benchmark::State& state) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Screen::SetSize(540, 960);
    World world;
    BuildButtons(world, state.range(0) != 0);
    for (auto _ : state) {
        ImGui::NewFrame();
        UiRenderer::Draw(world, *ImGui::GetBackgroundDrawList(), {540, 960});
        benchmark::DoNotOptimize(ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
        ImGui::EndFrame();
    }
    state.counters["vertices"] =
        static_cast<double>(ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_DrawPlayScreenButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
