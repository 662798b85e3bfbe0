#pragma once

#include <imgui.h>

// An ImGui frame without a window: the default font atlas is built so texts can be laid out,
// and UI can be drawn into the background draw list as the game's window does.
class ImGuiFrame {
public:
    explicit ImGuiFrame(ImVec2 displaySize) : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = displaySize;
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
    }
    ~ImGuiFrame() {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }
    ImGuiFrame(const ImGuiFrame&) = delete;
    ImGuiFrame& operator=(const ImGuiFrame&) = delete;

    ImDrawList& DrawList() { return *ImGui::GetBackgroundDrawList(); }

    // Empties the draw list for another draw in the same frame, as NewFrame leaves it.
    void ClearDrawList() {
        DrawList()._ResetForNewFrame();
        DrawList().PushClipRectFullScreen();
        DrawList().PushTextureID(ImGui::GetIO().Fonts->TexID);
    }

private:
    ImGuiContext* context;
};
