/*
 * Registers the drawable model and the figure pose with the given registry, under which content
 * can name them.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/FigurePose.h"
#include "platform/render/PrimitiveModel.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.RegisterComponent<PrimitiveModel>();
    registry.RegisterComponent<FigurePose>();
}

}  // namespace engine
