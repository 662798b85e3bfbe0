#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Lets a test run under a chosen local time zone and puts the machine's zone back when it
// goes out of scope. Zones are POSIX rules ("JST-9"), so no zone database is needed.
class LocalZone {
public:
    LocalZone() {
        if (const char* zone = std::getenv("TZ")) {
            saved = zone;
        }
    }
    ~LocalZone() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};
