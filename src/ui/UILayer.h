#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace NimloExtension::UI {

// The layers of CanvasManager, bottom to top. A value is also the index of the layer's
// parent and of its list of open menus.
enum class UILayer { Menu = 0, Popup = 1, Top = 2 };

inline constexpr int UI_LAYER_COUNT = 3;

inline constexpr std::array<engine::EnumName<UILayer>, UI_LAYER_COUNT> UI_LAYER_NAMES{{
    {UILayer::Menu, "menu"},
    {UILayer::Popup, "popup"},
    {UILayer::Top, "top"},
}};

}  // namespace NimloExtension::UI

template <>
struct engine::ValueCodec<NimloExtension::UI::UILayer>
    : engine::NamedEnumCodec<NimloExtension::UI::UILayer, NimloExtension::UI::UI_LAYER_NAMES> {};
