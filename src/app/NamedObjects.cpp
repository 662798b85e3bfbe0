/*
 * Resolves a name to an object, trying the unique id lookup only when the text has that shape and
 * the path lookup whenever the first gave nothing.
 */
#include "app/NamedObjects.h"

#include "data/DataIdentifier.h"
#include "platform/core/UniqueId.h"
#include "platform/core/World.h"

engine::GameObject* NamedObjects::Find(std::string_view name, std::string& error) const {
    if (name.empty()) {
        error =
            "an object name is empty (give a unique id or a path such as \"Checkout/Cashier "
            "Desk\")";
        return nullptr;
    }
    const bool uniqueId = engine::UniqueId::IsWellFormed(name);
    if (uniqueId) {
        if (engine::GameObject* found = WithUniqueId(name)) {
            return found;
        }
    }
    if (engine::GameObject* found = world.FindByPath(name)) {
        return found;
    }
    // The wording follows the name's shape, even though the path was tried too.
    error = uniqueId ? "no object with unique id " + std::string(name)
                     : "no object at path \"" + std::string(name) + "\"";
    return nullptr;
}

engine::GameObject* NamedObjects::WithUniqueId(std::string_view id) const {
    // Goes through the identifiers one by one; should two share an id, the first one the world
    // lists wins.
    for (DataIdentifier* identifier : world.FindObjectsOfType<DataIdentifier>(true)) {
        if (identifier->UniqueID() == id) {
            return &identifier->GetGameObject();
        }
    }
    return nullptr;
}
