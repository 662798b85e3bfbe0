/*
 * Rebuilds the developer window from the world's current state on each visible frame, so the
 * figures need no copies of their own. Draw opens the window and runs the sections from top to
 * bottom. The notices are the exception: they stay in one list between frames, which SetNotices
 * replaces and DrawNotices reads. The time scale is the one setting the window writes back to the
 * world.
 */
#include "platform/render/DeveloperOverlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>
#include <string_view>
#include <variant>

#include "platform/core/World.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tweens.h"

namespace engine {

namespace {

// The slider's range; past it a run is better driven headless at a fixed step.
constexpr float MAX_TIME_SCALE = 10.0f;
const ImVec4 NOTICE_COLOR{1.0f, 0.35f, 0.3f, 1.0f};

// Built on the first call, so the list is ready however early notices are posted. The reference is
// writable, and SetNotices assigns through it.
std::vector<std::string>& NoticeLines() {
    static std::vector<std::string> lines;
    return lines;
}

void DrawNotices() {
    for (const std::string& line : NoticeLines()) {
        ImGui::PushStyleColor(ImGuiCol_Text, NOTICE_COLOR);
        // The line is passed as an argument and not as the format, so a percent sign in a notice
        // shows as it is.
        ImGui::TextWrapped("%s", line.c_str());
        ImGui::PopStyleColor();
    }
    if (!NoticeLines().empty()) {
        ImGui::Separator();
    }
}

std::string ValueText(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        // fmt gives the shortest text that reads back as the same float: 0.1 shows as 0.1, where
        // std::to_string would give 0.100000.
        return fmt::format("{}", *number);
    }
    // What is neither int nor float must be a string here; std::get throws on any other kind.
    return std::get<std::string>(value);
}

void DrawCounts(World& world) {
    const FrameClock& clock = world.Clock();
    // The first figure is the last frame alone, with seconds turned into milliseconds (0.016 shows
    // as 16.00); the second is ImGui's average over recent frames.
    ImGui::Text("Frame %.2f ms (%.0f fps average)", clock.unscaledDeltaTime * 1000.0,
                ImGui::GetIO().Framerate);
    ImGui::Text("Frame %llu, game time %.1f s", static_cast<unsigned long long>(clock.frameCount),
                clock.time);
    ImGui::Text("Objects %zu, updating behaviours %zu", world.ObjectCount(),
                world.UpdatingBehaviourCount());
    ImGui::Text("Tweens %d active, %d playing", Tweens::TotalActiveTweens(),
                Tweens::TotalPlayingTweens());
    ImGui::Text("Routines %zu", world.Routines().Count());
    if (const NavMeshWorld* navigation = NavMeshWorld::Find(world)) {
        ImGui::Text("Nav agents %d, tiles %d, polygons %d", navigation->AgentCount(),
                    navigation->TileCount(), navigation->PolygonCount());
    } else {
        ImGui::TextUnformatted("Nav: not in use");
    }
}

void DrawTimeScale(World& world) {
    // The slider edits a copy, written back only when the user changes it, so a scale set
    // elsewhere is not overwritten on each frame.
    float scale = static_cast<float>(world.Clock().timeScale);
    if (ImGui::SliderFloat("Time scale", &scale, 0.0f, MAX_TIME_SCALE, "%.2f")) {
        world.SetTimeScale(scale);
    }
    ImGui::SameLine();
    if (ImGui::Button("1x")) {
        world.SetTimeScale(1.0);
    }
}

void DrawPreferences() {
    if (!ImGui::CollapsingHeader("Preferences", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const PreferenceStore* store = PlayerPrefs::Current();
    if (!store) {
        ImGui::TextUnformatted("No preference store installed");
        return;
    }
    constexpr ImGuiTableFlags FLAGS =
        ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
    // EndTable may be called only when BeginTable returned true, hence the early return. The fixed
    // height gives the rows an area to scroll in.
    if (!ImGui::BeginTable("preferences", 3, FLAGS, ImVec2(0.0f, 240.0f))) {
        return;
    }
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Key");
    ImGui::TableSetupColumn("Kind");
    ImGui::TableSetupColumn("Value");
    ImGui::TableHeadersRow();
    for (const PrefEntry& entry : store->Entries()) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(entry.key.c_str());
        ImGui::TableNextColumn();
        const std::string_view kind = KindName(entry.Kind());
        // A string_view need not end in a zero byte, so the end is passed along with the start.
        ImGui::TextUnformatted(kind.data(), kind.data() + kind.size());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(ValueText(entry.value).c_str());
    }
    ImGui::EndTable();
}

}  // namespace

void DeveloperOverlay::SetNotices(std::vector<std::string> lines) {
    NoticeLines() = std::move(lines);
}

const std::vector<std::string>& DeveloperOverlay::Notices() {
    return NoticeLines();
}

void DeveloperOverlay::Draw(World& world, bool visible) {
    if (!visible) {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer")) {
        DrawNotices();
        DrawCounts(world);
        DrawTimeScale(world);
        DrawPreferences();
    }
    // ImGui needs End after each Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
}

}  // namespace engine
