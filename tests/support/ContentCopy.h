/*
 * Copies the content folder into the temporary directory, lets a test edit it by relative path,
 * and removes it on destruction.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A copy of the shipped content that a test may break or change.
class ContentCopy {
public:
    ContentCopy() {
        // A killed run can leave its folder behind, and process ids are reused.
        std::filesystem::remove_all(root);
        std::filesystem::copy(std::filesystem::path(CORNERMART_SOURCE_DIR) / "content", root,
                              std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(root); }
    // A second owner would delete the folder under the first.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The process id keeps test processes running side by side apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("cornermart-content-" + std::to_string(getpid()));
};
