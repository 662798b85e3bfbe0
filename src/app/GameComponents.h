#pragma once

#include "platform/core/TypeRegistry.h"

// Registers every game component and asset type that content may name.
void RegisterGameTypes(engine::TypeRegistry& registry);
