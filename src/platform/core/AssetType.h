/*
 * Keeps one descriptor per asset class, pairing its reflected fields with two plain function
 * pointers, so code that holds only an AssetType can create the asset and reach its fields without
 * knowing the C++ type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Asset.h"
#include "platform/core/Reflection.h"

namespace engine {

// The reflected fields of one asset class and how to make one.
class AssetType : public TypeInfo {
public:
    using Factory = std::unique_ptr<Asset> (*)();
    using SelfCast = void* (*)(Asset*);

    template <class T>
    static const AssetType& Of() {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from Asset");
        // Built on the first call for each T and then shared, so its address is stable. T must be
        // default-constructible for the factory.
        static const AssetType type = [] {
            AssetType info(
                ShortTypeName(typeid(T)),
                []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); },
                [](Asset* asset) -> void* { return static_cast<T*>(asset); });
            BuildFields<T>(info);
            return info;
        }();
        return type;
    }

    std::unique_ptr<Asset> Create() const { return factory(); }
    void* Self(Asset* asset) const { return selfCast(asset); }

private:
    AssetType(std::string name, Factory make, SelfCast cast)
        : TypeInfo(std::move(name)), factory(make), selfCast(cast) {}

    Factory factory;
    SelfCast selfCast;
};

}  // namespace engine
