#include "fuzz/ContentFileTarget.h"

#include <fstream>

#include "app/GameComponents.h"
#include "fuzz/CorpusFolder.h"
#include "platform/content/ContentChecker.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

ContentFileTarget::ContentFileTarget(const std::filesystem::path& folder,
                                     std::filesystem::path scratchFolder)
    : corpus(CorpusFolder::Read(folder)), scratch(std::move(scratchFolder)) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch.parent_path());
    std::filesystem::copy(folder, scratch, std::filesystem::copy_options::recursive);
}

ContentFileTarget::~ContentFileTarget() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void ContentFileTarget::Run(const CorpusEntry& base, const std::string& input) {
    const std::filesystem::path file = scratch / base.name;
    WriteFile(file, input);
    engine::ContentChecker::Check(scratch, AllTypes());
    WriteFile(file, base.text);
}
