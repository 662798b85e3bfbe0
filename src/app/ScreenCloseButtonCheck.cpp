/*
 * Loads the content library's templates into a World of its own and reports those under gui/ that
 * a player could not close by a tap. Check walks the template paths and asks WhyNotClosable about
 * each screen, which finds the CloseButtons below the root and hands them one after another to
 * WhyNotWorking. Reasons travel back as strings, and an empty string means that nothing is wrong.
 * No state outlives a call.
 */
#include "app/ScreenCloseButtonCheck.h"

#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/BaseGUI.h"
#include "ui/CloseButton.h"

namespace {

constexpr std::string_view SCREEN_FOLDER = "gui/";

// Screens are stored inactive (they open when asked), so only what lies between the root and
// the button decides whether the button shows once the screen is open.
bool ShowsWhenScreenOpens(const engine::GameObject& root, const engine::GameObject& object) {
    // The climb ends before the root itself is tested. With root, panel and button nested in that
    // order, it tests the button and then the panel, and an inactive panel hides the button even
    // when the button is active.
    for (const engine::Transform* node = &object.GetTransform();
         node && node != &root.GetTransform(); node = node->Parent()) {
        if (!node->GetGameObject().ActiveSelf()) {
            return false;
        }
    }
    return true;
}

bool TakesTaps(const engine::GameObject& object) {
    for (const engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        if (graphic->Enabled() && graphic->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<engine::ContentProblem> ScreenCloseButtonCheck::Check(
    const std::filesystem::path& contentRoot, const engine::TypeRegistry& registry) {
    engine::World world;
    // Faults of the files themselves are the general check's to report.
    engine::ContentLibrary library(contentRoot, registry, world, nullptr);
    std::vector<engine::ContentProblem> problems;
    for (const std::string& path : library.TemplatePaths()) {
        // Template paths carry no extension, which is why the exempt name has none and the problem
        // reported below adds ".json".
        if (!path.starts_with(SCREEN_FOLDER) || path == EXEMPT_SCREEN) {
            continue;
        }
        const engine::GameObject* root = library.FindTemplate(path);
        if (!root) {
            continue;
        }
        if (std::string why = WhyNotClosable(*root); !why.empty()) {
            problems.push_back({path + ".json", root->Name(), "CloseButton", std::move(why)});
        }
    }
    return problems;
}

std::string ScreenCloseButtonCheck::WhyNotClosable(const engine::GameObject& screenRoot) {
    if (!screenRoot.GetComponent<NimloExtension::GUI::BaseGUI>()) {
        return "the screen has no BaseGUI on its root, so it can neither open nor close";
    }
    const auto closers = screenRoot.GetComponentsInChildren<NimloExtension::GUI::CloseButton>(true);
    if (closers.empty()) {
        return "no close button: give a Button of the screen a CloseButton beside it";
    }
    std::string firstReason;
    // One working button is enough, so the first empty reason ends the search. When none works,
    // the first button's reason is returned; it cannot be empty at that point, because the list
    // has at least one entry.
    for (const NimloExtension::GUI::CloseButton* closer : closers) {
        std::string why = WhyNotWorking(screenRoot, closer->GetGameObject());
        if (why.empty()) {
            return {};
        }
        if (firstReason.empty()) {
            firstReason = std::move(why);
        }
    }
    return firstReason;
}

std::string ScreenCloseButtonCheck::WhyNotWorking(const engine::GameObject& screenRoot,
                                                  const engine::GameObject& closeObject) {
    const std::string where = "the close button " + closeObject.Path();
    const auto* closer = closeObject.GetComponent<NimloExtension::GUI::CloseButton>();
    // closer is read without a null test because the caller takes closeObject from a CloseButton
    // it has found. The caller has also made sure that the root has a BaseGUI, so a closer whose
    // screen is null cannot match a missing one.
    if (closer->Screen() != screenRoot.GetComponent<NimloExtension::GUI::BaseGUI>()) {
        return where + " closes another screen below this one";
    }
    const auto* button = closeObject.GetComponent<engine::Button>();
    if (!button) {
        return where + " has no Button: nothing can press it";
    }
    if (!button->Enabled() || !closer->Enabled() || !button->Interactable()) {
        return where + " is switched off or not interactable";
    }
    if (!ShowsWhenScreenOpens(screenRoot, closeObject)) {
        return where + " is hidden (inactive) when the screen opens";
    }
    if (!TakesTaps(closeObject)) {
        return where + " has no graphic that takes a tap (raycastTarget)";
    }
    const auto* rect = closeObject.GetComponent<engine::RectTransform>();
    const engine::RectTransform::Rect area =
        rect ? engine::RectTransformUtility::LocalRect(*rect) : engine::RectTransform::Rect{};
    // One side at zero leaves nothing to hit: 120 by 0 fails just as 0 by 0 does. An object
    // without a RectTransform is judged by the default Rect.
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return where + " has no area to tap";
    }
    return {};
}
