#pragma once

#include <stdexcept>

// A console command that cannot be carried out as given. Its message becomes the answer's
// "error" and names what was wrong: the field, the value, the object.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
