#pragma once

#include <string>
#include <string_view>

namespace engine {

// The parts of a reference as content writes it:
//   "spot"                      the object (or component) with local id "spot"
//   "spot#Pile"                 its Pile component
//   "crateA/Body/Lid#Pile"      a component inside the prefab instance "crateA"
//   "prefabs/Shelf#StoreShelf"  a template, optionally one of its root's components
// Override keys ("Body/Lid#Pile", "#Pile", "Body") use the same form without the local id.
struct ReferenceText {
    std::string target;     // everything before '#'
    std::string component;  // the type name after '#'; empty when none

    static ReferenceText Parse(std::string_view text);
    // Templates live in content/prefabs and content/gui, so their paths start with those.
    static bool IsTemplatePath(std::string_view path);
    // A local id names one object or component of its file; it cannot be mistaken for a path.
    static bool IsValidLocalId(std::string_view id);

    // For targets below a local id: "crateA" and "Body/Lid".
    std::string LocalId() const;
    std::string ChildPath() const;
};

}  // namespace engine
