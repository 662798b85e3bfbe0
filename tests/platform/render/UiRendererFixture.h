#pragma once

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/render/ImGuiFrame.h"
#include "platform/render/SpriteDrawing.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiFixture.h"

// Plain colours that tests look for among the drawn vertices.
inline constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr engine::Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};

// 400 x 400 reference pixels in the middle of the canvas: 300 x 300 on the 540 x 960 screen,
// from (120, 330) to (420, 630) in ImGui's y-down pixels.
inline const UiLayout MIDDLE{.sizeDelta = {400.0f, 400.0f}};
inline constexpr float MIDDLE_LEFT = 120.0f;
inline constexpr float MIDDLE_TOP = 330.0f;
inline constexpr float MIDDLE_SIDE = 300.0f;

// The UI drawn into an ImGui frame without a window, as the game's window draws it.
class UiRendererFixture : public UiFixture {
protected:
    static constexpr float SCREEN_WIDTH = 540.0f;
    static constexpr float SCREEN_HEIGHT = 960.0f;

    // The smallest box around a set of vertices, in ImGui's y-down pixels.
    struct Box {
        float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
        float Width() const { return maxX - minX; }
        float Height() const { return maxY - minY; }
    };

    ImDrawList& DrawList() { return imgui.DrawList(); }
    void ClearDrawList() { imgui.ClearDrawList(); }

    void DrawUi() { engine::UiRenderer::Draw(world, DrawList(), {SCREEN_WIDTH, SCREEN_HEIGHT}); }

    static ImU32 Packed(engine::Color color) { return engine::SpriteDrawing::PackColor(color); }

    int VertexCount() const { return ImGui::GetBackgroundDrawList()->VtxBuffer.Size; }

    int CountOf(engine::Color color) const {
        const ImDrawList& list = *ImGui::GetBackgroundDrawList();
        return static_cast<int>(
            std::count_if(list.VtxBuffer.begin(), list.VtxBuffer.end(),
                          [&](const ImDrawVert& v) { return v.col == Packed(color); }));
    }

    Box BoundsOf(engine::Color color) const {
        Box box;
        for (const ImDrawVert& v : ImGui::GetBackgroundDrawList()->VtxBuffer) {
            if (v.col == Packed(color)) {
                box.minX = std::min(box.minX, v.pos.x);
                box.minY = std::min(box.minY, v.pos.y);
                box.maxX = std::max(box.maxX, v.pos.x);
                box.maxY = std::max(box.maxY, v.pos.y);
            }
        }
        return box;
    }

    // Screen pixels covered by the triangles drawn in that colour (overlaps counted twice).
    float AreaOf(engine::Color color) const {
        const ImDrawList& list = *ImGui::GetBackgroundDrawList();
        const ImU32 packed = Packed(color);
        float area = 0.0f;
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImDrawVert& a = list.VtxBuffer[list.IdxBuffer[i]];
            const ImDrawVert& b = list.VtxBuffer[list.IdxBuffer[i + 1]];
            const ImDrawVert& c = list.VtxBuffer[list.IdxBuffer[i + 2]];
            if (a.col == packed && b.col == packed && c.col == packed) {
                area += 0.5f * std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) -
                                        (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y));
            }
        }
        return area;
    }

    // Where the first vertex of that colour lies in the draw list; -1 when there is none.
    int FirstIndexOf(engine::Color color) const {
        const ImDrawList& list = *ImGui::GetBackgroundDrawList();
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            if (list.VtxBuffer[i].col == Packed(color)) {
                return i;
            }
        }
        return -1;
    }

    engine::Image* MakeImage(std::string name, engine::Transform& parent, const UiLayout& layout,
                             engine::Color color) {
        engine::RectTransform* rect = MakePanel(std::move(name), parent, layout);
        auto* image = rect->GetGameObject().GetComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    ImGuiFrame imgui{ImVec2(SCREEN_WIDTH, SCREEN_HEIGHT)};
};
