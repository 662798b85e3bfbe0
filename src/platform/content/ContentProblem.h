#pragma once

#include <string>

namespace engine {

// One fault found in content, located for a designer: the file (relative to the content
// root), the object ("Parent/Child") and the field ("StoreShelf.capacity"), "-" where a part
// does not apply.
struct ContentProblem {
    std::string file;
    std::string objectPath = "-";
    std::string field = "-";
    std::string message;

    // "scenes/Map 0.json: Shelf: StoreShelf.capacity: expected an integer"
    std::string Text() const { return file + ": " + objectPath + ": " + field + ": " + message; }
};

}  // namespace engine
