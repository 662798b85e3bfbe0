/*
 * Builds screen templates in memory and serves them by resource path, so a test can open a GUI
 * screen without content files. A test makes a template with MakeScreenTemplate, puts it on a
 * TemplateShelf and lets the code under test load it by path. It then steps the world with
 * RunFrames and reads the animation's progress from the "Panel" child. Paths resolve through a
 * shelf only while it is registered, so it has to be alive when a screen is loaded.
 */
#pragma once

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/ResourceSource.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseGUI.h"
#include "ui/GUIScaleAnim.h"
#include "ui/SlideAnim.h"

namespace gui_test {

constexpr double FRAME = 1.0 / 60.0;

// Templates by resource path ("gui/SettingGUI"), standing in for the content library.
class TemplateShelf final : public engine::ResourceSource {
public:
    // The registered source is the address of this object, which is why copying is deleted. The
    // destructor clears the source instead of restoring an earlier one, so keep one shelf alive at
    // a time.
    TemplateShelf() { engine::Resources::SetSource(this); }
    ~TemplateShelf() override { engine::Resources::SetSource(nullptr); }
    TemplateShelf(const TemplateShelf&) = delete;
    TemplateShelf& operator=(const TemplateShelf&) = delete;

    // Keeps only the address, so the template must outlive the lookups. A second root under the
    // same path replaces the first.
    void Put(std::string path, engine::GameObject& root) { templates[std::move(path)] = &root; }

    engine::GameObject* FindTemplate(std::string_view path) override {
        const auto found = templates.find(std::string(path));
        return found == templates.end() ? nullptr : found->second;
    }
    engine::Asset* FindAsset(std::string_view) override { return nullptr; }

private:
    std::map<std::string, engine::GameObject*> templates;
};

using test_support::LogCapture;
using test_support::LogLine;

// Sets a reflected field as content would, by its game name; fails the test when the name
// or the C++ type of the value does not match the field.
template <class V>
void SetField(engine::Component& component, std::string_view name, V value) {
    const engine::ComponentType& type = component.Type();
    const engine::FieldInfo* field = type.FindField(name);
    // A failed ASSERT returns from this helper only: the field stays unset, the failure is
    // recorded and the calling test runs on.
    ASSERT_NE(field, nullptr) << type.Name() << " has no field " << name;
    // The write below casts a raw address to V, so V must be exactly the field's type. No
    // conversion happens, hence arguments such as 0.3f and explicit Ref wrappers at the calls.
    ASSERT_EQ(field->ops, &engine::OpsFor<V>())
        << type.Name() << "." << name << " is " << field->ops->kind;
    *static_cast<V*>(field->address(type.Self(&component))) = std::move(value);
}

enum class AnimKind { None, Plain, Scale, Slide };

// A screen template as the content builds them: a root with the screen component and its
// canvas, and a "Panel" child that the animation moves. Eases are linear so a test can read
// progress straight off the panel.
template <class Screen = NimloExtension::GUI::BaseGUI>
engine::GameObject& MakeScreenTemplate(engine::World& world, const std::string& name, AnimKind kind,
                                       bool active = false) {
    using namespace NimloExtension::GUI::Animation;
    engine::GameObject* root = world.CreateTemplateObject(name);
    root->AddComponent<engine::Canvas>();
    auto* screen = root->AddComponent<Screen>();
    engine::GameObject* panel = world.CreateTemplateObject("Panel", &root->GetTransform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(engine::Vector2(10.0f, 20.0f));
    GUIAnim* anim = nullptr;
    if (kind == AnimKind::Plain) {
        anim = root->AddComponent<GUIAnim>();
    } else if (kind == AnimKind::Scale) {
        auto* scale = root->AddComponent<GUIScaleAnim>();
        SetField(*scale, "target", engine::Ref<engine::Transform>(&panel->GetTransform()));
        // At FRAME steps, 0.3 s up takes 18 frames and 0.2 s down takes 12, so a test can tell the
        // two directions apart.
        SetField(*scale, "timeScaleUp", 0.3f);
        SetField(*scale, "timeScaleDown", 0.2f);
        SetField(*scale, "scaleUpEase", engine::Ease::Linear);
        SetField(*scale, "scaleDownEase", engine::Ease::Linear);
        anim = scale;
    } else if (kind == AnimKind::Slide) {
        auto* slide = root->AddComponent<SlideAnim>();
        SetField(*slide, "rootMotion", engine::Ref<engine::RectTransform>(rect));
        SetField(*slide, "openDirection", SlideAnimDirection::Down);
        SetField(*slide, "closeDirection", SlideAnimDirection::Right);
        SetField(*slide, "openEase", engine::Ease::Linear);
        SetField(*slide, "closeEase", engine::Ease::Linear);
        anim = slide;
    }
    // Stays a null reference for AnimKind::None, which gives a screen without an animation.
    SetField(*screen, "anim", engine::Ref<GUIAnim>(anim));
    root->SetActive(active);
    return *root;
}

inline void RunFrames(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(FRAME);
    }
}

inline engine::Transform& PanelOf(const engine::Component& screen) {
    return *screen.GetTransform().Find("Panel");
}

// Reads x alone, which is enough while the panel scales evenly on its axes.
inline float PanelScale(const engine::Component& screen) {
    return PanelOf(screen).LocalScale().x;
}

inline engine::Vector2 PanelPosition(const engine::Component& screen) {
    return PanelOf(screen)
        .GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->AnchoredPosition();
}

}  // namespace gui_test
