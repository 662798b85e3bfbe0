#pragma once

#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
}  // namespace engine

class PlayerSkinController;

// How the console's answers write the engine's values, the same way everywhere: floats with
// the fewest digits that read back as the same float (0.1f is 0.1, not 0.10000000149), vectors
// as arrays, rectangles as {x, y, width, height}, a missing thing as null.
class SnapshotValues {
public:
    static engine::Json Number(float value);
    // Game seconds to the microsecond: a clock summed from 1/60 s frames reads 3, not
    // 2.9999999999999942.
    static engine::Json Seconds(double seconds);
    static engine::Json Point(engine::Vector2 point);
    static engine::Json Point(engine::Vector3 point);
    static engine::Json Rect(const engine::RectTransform::Rect& rect);
    // The unique id of the object's DataIdentifier, or null.
    static engine::Json UniqueIdOf(const engine::GameObject& object);
    // The name of the hat model seated on the figure's hat root ("Beanie(Clone)"), or null
    // while the head is bare.
    static engine::Json WornHat(const PlayerSkinController* skin);
};
