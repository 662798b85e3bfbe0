/*
 * Looks up templates and assets in one process-wide source, after normalising the path; without a
 * source every load gives null. The source is not owned here, so it must outlive its use.
 */
#include "platform/core/Resources.h"

#include <cctype>

namespace engine {

namespace {
ResourceSource* currentSource = nullptr;
}

void Resources::SetSource(ResourceSource* source) {
    currentSource = source;
}

ResourceSource* Resources::Source() {
    return currentSource;
}

std::string Resources::NormalisePath(std::string_view path) {
    std::string normalised(path);
    const std::size_t lastSlash = normalised.rfind('/');
    if (lastSlash == std::string::npos) {
        return normalised;
    }
    // Only the folders are lowercased; the last part keeps its case: Prefabs/Big/Crate becomes
    // prefabs/big/Crate.
    for (std::size_t i = 0; i < lastSlash; ++i) {
        normalised[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(normalised[i])));
    }
    return normalised;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    return currentSource ? currentSource->FindTemplate(NormalisePath(path)) : nullptr;
}

Asset* Resources::LoadAsset(std::string_view path) {
    return currentSource ? currentSource->FindAsset(NormalisePath(path)) : nullptr;
}

}  // namespace engine
