#pragma once

#include <string>

namespace engine {

// Where a content file gives a savable object its unique id: the file, the object and the
// field ("DataIdentifier.UniqueID"), so a duplicate can name both places.
struct UniqueIdUse {
    std::string id;
    std::string file;
    std::string objectPath;
    std::string field;
};

}  // namespace engine
