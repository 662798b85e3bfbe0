/*
 * Lists the target names and builds a target from its name. One table of stored records serves
 * both, so a new row is listed and can be built with no further change. The order of the names is
 * the order in which the driver feeds the targets.
 */
#include "fuzz/FuzzTargets.h"

#include <stdexcept>

#include "fuzz/ConsoleLineTarget.h"
#include "fuzz/ContentFileTarget.h"
#include "fuzz/StoredRecordReaders.h"
#include "fuzz/StoredRecordTarget.h"

namespace {

struct StoredRecord {
    const char* name;
    StoredRecordTarget::Reader read;
};

const StoredRecord STORED_RECORDS[] = {
    {"customers", StoredRecordReaders::Customers},
    {"shelf-states", StoredRecordReaders::ShelfStates},
    {"car-orders", StoredRecordReaders::CarOrder},
    {"ad-settings", StoredRecordReaders::AdSettings},
    {"date-times", StoredRecordReaders::DateTimes},
};

}  // namespace

std::vector<std::string> FuzzTargets::Names() {
    std::vector<std::string> names = {"console", "content"};
    for (const StoredRecord& record : STORED_RECORDS) {
        names.emplace_back(record.name);
    }
    return names;
}

std::unique_ptr<FuzzTarget> FuzzTargets::Make(const std::string& name,
                                              const std::filesystem::path& corpus,
                                              const std::filesystem::path& scratch) {
    if (name == "console") {
        return std::make_unique<ConsoleLineTarget>(corpus / name);
    }
    if (name == "content") {
        return std::make_unique<ContentFileTarget>(corpus / name, scratch);
    }
    for (const StoredRecord& record : STORED_RECORDS) {
        if (name == record.name) {
            // Passes the table's name, not the caller's string: the target keeps the bare pointer,
            // and only the literal is sure to outlive it. For "car-orders" the kept inputs come
            // from corpus/car-orders.
            return std::make_unique<StoredRecordTarget>(record.name, corpus / name, record.read);
        }
    }
    throw std::invalid_argument("no fuzz target named " + name);
}
