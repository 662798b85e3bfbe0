#pragma once

#include "platform/core/TypeRegistry.h"

// Registers every game component and asset type that content may name.
void RegisterGameTypes(engine::TypeRegistry& registry);

// The engine's types and the game's: everything the shipped content may name. Built once.
const engine::TypeRegistry& AllTypes();
