#pragma once

#include <cstdint>
#include <filesystem>

// A fingerprint of a content folder: every file's path below it and its bytes, in path order.
// A recording made with other content cannot be played back faithfully.
class ContentHash {
public:
    static std::uint64_t Of(const std::filesystem::path& root);
};
