/*
 * Splits a written reference at its first '#' and then its target at the first '/', so
 * "crateA/Body/Lid#Pile" yields "crateA", "Body/Lid" and "Pile".
 */
#include "platform/content/ReferenceText.h"

namespace engine {

ReferenceText ReferenceText::Parse(std::string_view text) {
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) {
        return ReferenceText{std::string(text), {}};
    }
    return ReferenceText{std::string(text.substr(0, hash)), std::string(text.substr(hash + 1))};
}

bool ReferenceText::IsTemplatePath(std::string_view path) {
    return path.starts_with("prefabs/") || path.starts_with("gui/");
}

bool ReferenceText::IsValidLocalId(std::string_view id) {
    return !id.empty() && id.find_first_of("/#") == std::string_view::npos && id != "prefabs" &&
           id != "gui";
}

std::string ReferenceText::LocalId() const {
    // With no slash, find returns npos and substr then takes the whole target, so "spot" is its
    // own local id.
    return target.substr(0, target.find('/'));
}

std::string ReferenceText::ChildPath() const {
    const std::size_t slash = target.find('/');
    return slash == std::string::npos ? std::string() : target.substr(slash + 1);
}

}  // namespace engine
