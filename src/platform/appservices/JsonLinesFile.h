#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An append-only file of one JSON document per line, shared by the file-based outside
// clients. Each line is opened, written and closed in one go, so every line that was
// appended is whole on disk even when the game is killed right after.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : path(std::move(path)) {}

    // False when the line could not be written; the first failure is reported in the debug
    // log with the file's path, later ones are silent so a read-only folder does not flood it.
    bool Append(const std::string& line);

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    bool failureReported = false;
};

}  // namespace engine
