/*
 * Enters the UI module's types into a TypeRegistry with a single call. Including a header is not
 * enough: a type is registered here only through its own line in the function.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // VectorSprite derives from Asset and is shared data, not something attached to an object, so
    // it takes the asset call.
    registry.RegisterAsset<VectorSprite>();
    // Concrete classes are listed one by one; a base such as Graphic, which Text extends, gets no
    // entry of its own.
    registry.RegisterComponent<RectTransform>();
    registry.RegisterComponent<Image>();
    registry.RegisterComponent<CameraImage>();
    registry.RegisterComponent<Text>();
    registry.RegisterComponent<Canvas>();
    registry.RegisterComponent<Button>();
    registry.RegisterComponent<EventSystem>();
    registry.RegisterComponent<FixedJoystick>();
    registry.RegisterComponent<VerticalLayoutGroup>();
    registry.RegisterComponent<GridLayoutGroup>();
    registry.RegisterComponent<ScrollRect>();
    registry.RegisterComponent<RectMask2D>();
    registry.RegisterComponent<Shadow>();
    registry.RegisterComponent<Outline>();
}

}  // namespace engine
