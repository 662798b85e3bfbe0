/*
 * Hides a closed menu by deactivating its object, without destroying it.
 */
#include "ui/BaseUIMenu.h"

#include "platform/core/GameObject.h"

namespace NimloExtension::UI {

void BaseUIMenu::Close() {
    GetGameObject().SetActive(false);
}

}  // namespace NimloExtension::UI
