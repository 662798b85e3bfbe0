#pragma once

#include <string>

namespace engine {

// A shared, read-only definition loaded from content/assets (a product, a hat, a sprite…).
// Assets live as long as the asset database and are referred to by plain pointer.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return assetPath; }
    void SetPath(std::string path) { assetPath = std::move(path); }

private:
    std::string assetPath;
};

}  // namespace engine
