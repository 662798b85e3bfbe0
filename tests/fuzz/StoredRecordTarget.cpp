/*
 * Hands each input straight to one record reader; the base entry is ignored, as the reader takes
 * only text.
 */
#include "fuzz/StoredRecordTarget.h"

#include "fuzz/CorpusFolder.h"

StoredRecordTarget::StoredRecordTarget(const char* name, const std::filesystem::path& folder,
                                       Reader read)
    : name(name), corpus(CorpusFolder::Read(folder)), read(read) {}

void StoredRecordTarget::Run(const CorpusEntry&, const std::string& input) {
    read(input);
}
