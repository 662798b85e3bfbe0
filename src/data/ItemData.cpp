/*
 * Reads and writes ownership directly in the save, under a key that UnlockedKey builds from the
 * shared prefix and the item's ID.
 */
#include "data/ItemData.h"

#include "data/PrefsKeys.h"
#include "foundation/PrefsExtension.h"

using NimloExtension::Common::PrefsExtension;

bool ItemData::IsUnlocked() const {
    return PrefsExtension::GetBool(UnlockedKey(), false);
}

void ItemData::SetIsUnlocked(bool value) {
    PrefsExtension::SetBool(UnlockedKey(), value);
}

const std::string& ItemData::UnlockedKey() const {
    return unlockedKey.Of(PrefsKeys::IS_UNLOCK_UPGRADE, id);
}
