#pragma once

#include <string>

// Application-wide values kept in the preference store outside the progress store.
class StaticClass {
public:
    // Empty until remote configuration gives a link.
    static std::string MoreGameLink();
    static void SetMoreGameLink(const std::string& value);
};
