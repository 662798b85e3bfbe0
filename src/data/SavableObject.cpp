/*
 * Resolves the identifier lazily; a failed lookup is tried again on the next call.
 */
#include "data/SavableObject.h"

#include "platform/core/GameObject.h"

DataIdentifier* SavableObject::Identifier() {
    if (!identifier) {
        identifier = GetGameObject().GetComponent<DataIdentifier>();
    }
    return identifier.Get();
}
