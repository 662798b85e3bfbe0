/*
 * Turns an autoplay CSV into samples by matching the header's names against a fixed table of
 * member pointers, then storing each row's numbers through those pointers. Reading is all or
 * nothing: the first fault fills `error` and yields no rows, even when earlier rows were good.
 * Counting is a separate pass over the lines that checks none of their content.
 */
#include "app/TimelineCsv.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// A run of 100 game hours has 6000 rows; a longer file is not a timeline of ours.
constexpr std::size_t MAX_ROWS = 100000;

using Column = std::pair<const char*, int TimelineSample::*>;
// Each name here must stand in the header; the first one missing, in this order, is the one
// reported.
constexpr std::array<Column, 14> COLUMNS{{
    {"minute", &TimelineSample::minute},
    {"coin", &TimelineSample::coin},
    {"coinsEarned", &TimelineSample::coinsEarned},
    {"coinsSpent", &TimelineSample::coinsSpent},
    {"zonesBought", &TimelineSample::zonesBought},
    {"customersServed", &TimelineSample::customersServed},
    {"customersInMart", &TimelineSample::customersInMart},
    {"upgradesBought", &TimelineSample::upgradesBought},
    {"customersWaiting", &TimelineSample::customersWaiting},
    {"mapsReached", &TimelineSample::mapsReached},
    {"thievesMet", &TimelineSample::thievesMet},
    {"thievesCaught", &TimelineSample::thievesCaught},
    {"incomeCollected", &TimelineSample::incomeCollected},
    {"carsServed", &TimelineSample::carsServed},
}};

// A comma at the very end adds no empty field: "5,,7" splits into three fields, but "5,7," into
// two.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// The end test refuses trailing text: "12x" yields 12 but stops at the x. A leading space, a plus
// sign or a number too big for int fails as well.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::optional<std::vector<TimelineSample>> TimelineCsv::Read(const std::filesystem::path& file,
                                                             std::string& error) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = file.string() + ": no timeline (the file is missing or empty)";
        return std::nullopt;
    }
    const std::vector<std::string> header = SplitFields(line);
    // One slot per header column, in file order. A slot left null marks a column the table does
    // not know, whose text is skipped unparsed.
    std::vector<int TimelineSample::*> fieldOf(header.size(), nullptr);
    for (const auto& [name, field] : COLUMNS) {
        bool found = false;
        // The scan goes on after a match, so a name that stands twice fills two slots and the
        // later column's value wins.
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                fieldOf[i] = field;
                found = true;
            }
        }
        if (!found) {
            error = file.string() + ": the header has no column '" + name + "'";
            return std::nullopt;
        }
    }
    std::vector<TimelineSample> rows;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = SplitFields(line);
        if (rows.size() >= MAX_ROWS) {
            error = file.string() + ": more than " + std::to_string(MAX_ROWS) + " rows";
            return std::nullopt;
        }
        // Equal counts let the loop below index `fieldOf` and `header` by field. A blank line has
        // zero fields and is refused here.
        if (fields.size() != header.size()) {
            error = file.string() + ":" + std::to_string(number) + ": " +
                    std::to_string(fields.size()) + " fields where the header has " +
                    std::to_string(header.size());
            return std::nullopt;
        }
        TimelineSample sample;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            int value = 0;
            if (fieldOf[i] && !ParseInt(fields[i], value)) {
                error = file.string() + ":" + std::to_string(number) + ": " + header[i] + " '" +
                        fields[i] + "' is not a whole number";
                return std::nullopt;
            }
            if (fieldOf[i]) {
                sample.*fieldOf[i] = value;
            }
        }
        rows.push_back(sample);
    }
    return rows;
}

int TimelineCsv::CountRows(const std::filesystem::path& file) {
    std::ifstream in(file);
    int lines = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lines;
    }
    // Four lines give 3 rows; a missing or empty file gives 0 rather than -1.
    return lines > 0 ? lines - 1 : 0;
}
