#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

// One kind of stored record: each input is the text the save holds for it, handed to the
// reader the game reads it back with.
class StoredRecordTarget final : public FuzzTarget {
public:
    using Reader = void (*)(const std::string& text);

    // The kept records: every file in `folder`.
    StoredRecordTarget(const char* name, const std::filesystem::path& folder, Reader read);

    const char* Name() const override { return name; }
    const std::vector<CorpusEntry>& Corpus() const override { return corpus; }
    void Run(const CorpusEntry& base, const std::string& input) override;

private:
    const char* name;
    std::vector<CorpusEntry> corpus;
    Reader read;
};
