/*
 * Copies the main camera's rotation onto the object in LateUpdate and, if billBoardSize is set,
 * rescales it by camera distance.
 */
#include "stations/BillBoardObject.h"

#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/camera/Camera.h"

void BillBoardObject::LateUpdate() {
    const auto* mart =
        NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(false);
    const engine::Camera* camera = mart ? mart->MainCamera() : nullptr;
    if (!camera) {
        return;
    }
    const engine::Transform& view = camera->GetTransform();
    GetTransform().SetRotation(view.Rotation());
    if (billBoardSize) {
        // The scale follows the squared distance: 50 units gives 2500 / 10000, a quarter of
        // rootScale.
        const float squared = (view.Position() - GetTransform().Position()).SqrMagnitude();
        GetTransform().SetLocalScale(rootScale * (squared / UNIT_SCALE_SQUARED_DISTANCE));
    }
}
