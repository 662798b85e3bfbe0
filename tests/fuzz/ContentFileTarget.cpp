/*
 * Runs the content checker over a scratch copy of a small content folder in which one or more
 * files hold the fuzz input. The constructor makes the copy, each run swaps files in, checks and
 * puts the kept text back, and the destructor removes the copy.
 */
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
    // Clears what an earlier process may have left, so that the copy holds the kept files and
    // nothing else.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch.parent_path());
    std::filesystem::copy(folder, scratch, std::filesystem::copy_options::recursive);
    std::string lastKind;
    for (const CorpusEntry& entry : corpus) {
        const std::string kind = entry.name.substr(0, entry.name.find('/'));
        // Works because the corpus is in path order, which keeps files of one top folder together.
        // The stored pointers lead into `corpus`, which must not change afterwards.
        if (kind != lastKind) {
            oneOfEachKind.push_back(&entry);
            lastKind = kind;
        }
    }
}

ContentFileTarget::~ContentFileTarget() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::filesystem::remove_all(scratch, ignored);
}

void ContentFileTarget::Run(const CorpusEntry& base, const std::string& input) {
    Check({&base}, input);
}

void ContentFileTarget::RunAlone(const std::string& input) {
    Check(oneOfEachKind, input);
}

void ContentFileTarget::Check(const std::vector<const CorpusEntry*>& replaced,
                              const std::string& input) {
    for (const CorpusEntry* entry : replaced) {
        WriteFile(scratch / entry->name, input);
    }
    engine::ContentChecker::Check(scratch, AllTypes());
    // Without this the next run would check its input beside the leftovers of this one.
    for (const CorpusEntry* entry : replaced) {
        WriteFile(scratch / entry->name, entry->text);
    }
}
