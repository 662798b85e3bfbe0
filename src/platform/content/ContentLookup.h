#pragma once

#include <string>
#include <string_view>

namespace engine {

class Asset;
class GameObject;

// What a file being read needs from the content around it: the assets, and the templates
// it copies or refers to.
class ContentLookup {
public:
    virtual ~ContentLookup() = default;
    // Null when no asset has that path.
    virtual Asset* FindAsset(std::string_view path) = 0;
    // A finished template to copy. Null with `problem` set when there is no such template,
    // it could not be read, or copying it here would copy it into itself (a prefab cycle).
    virtual GameObject* TemplateToInstantiate(std::string_view path, std::string& problem) = 0;
    // The root of a template that a field refers to; it may still be being built, since a
    // template may refer to one that contains it. Null when there is none.
    virtual GameObject* TemplateToReference(std::string_view path) = 0;
};

}  // namespace engine
