#pragma once

#include <string>

#include "data/PrefixedKey.h"
#include "platform/core/Asset.h"
#include "platform/ui/VectorSprite.h"

// A purchasable item of the catalogue (a hat or an upgrade), authored once as content. The
// only run-time state it has, whether the player owns it, lives in the save under its ID.
class ItemData : public engine::Asset {
public:
    // Unique across hats AND upgrades: both kinds share the unlocked key.
    const std::string& ID() const { return id; }
    void SetID(std::string value) { id = std::move(value); }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // May be null: the screens then show no icon.
    engine::VectorSprite* Avatar() const { return avatar; }
    void SetAvatar(engine::VectorSprite* value) { avatar = value; }

    // Read from and written to the save at once; false until unlocked.
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value);

    template <class R>
    static void Reflect(R& r) {
        r.Field("ID", &ItemData::id);
        r.Field("Name", &ItemData::name);
        r.Field("Avatar", &ItemData::avatar);
    }

private:
    const std::string& UnlockedKey() const;

    std::string id;
    std::string name;
    engine::VectorSprite* avatar = nullptr;
    mutable PrefixedKey unlockedKey;
};
