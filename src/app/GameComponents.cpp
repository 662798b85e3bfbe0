#include "app/GameComponents.h"

#include "data/DataIdentifier.h"
#include "flow/SplashScene.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<SplashScene>();
    registry.RegisterComponent<DataIdentifier>();
}
