/*
 * Turns a JSON settings file into TestAdNetworkSettings, starting from the defaults and
 * overwriting just the members that pass their checks. Load reads the file and logs the problems,
 * Parse checks the document's overall shape, and ReadDocument builds tables that tie each JSON
 * name to a field and its range. SectionReader walks the JSON against those tables and adds a line
 * to the shared problem list for each value it refuses. A bad member therefore costs only itself,
 * and the rest of the file still counts.
 */
#include "platform/ads/TestAdNetworkSettings.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/content/ContentDocument.h"
#include "platform/core/Debug.h"

namespace engine {

namespace {

// No ad runs or loads for an hour; a longer time is a typing slip, not a setting.
constexpr double LONGEST_SECONDS = 3600.0;
// The upper bound for one impression's revenue, in US dollars.
constexpr double LARGEST_REVENUE = 1000.0;
constexpr std::size_t LONGEST_TEXT = 64;
constexpr JsonLimits SETTINGS_LIMITS{TestAdNetworkSettings::MAX_DEPTH, 64};

// One row of a table: a JSON name, the field it fills and the accepted range, both ends included.
// target points into the settings being read, which must outlive the table; until a value is
// accepted it holds the default that the messages quote.
struct NumberMember {
    const char* name;
    double* target;
    double least;
    double most;
};

struct TextMember {
    const char* name;
    std::string* target;
};

// Stream output drops trailing zeros, so a message reads "3600" or "0.5" where std::to_string
// would give "3600.000000".
std::string Shortest(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string RangeText(const NumberMember& member) {
    return "a number from " + Shortest(member.least) + " to " + Shortest(member.most);
}

// Holds references to the source name and the problem list, so both must outlive the reader.
class SectionReader {
public:
    SectionReader(const std::string& source, std::vector<std::string>& problems)
        : source(source), problems(problems) {}

    // An empty path stands for the document as a whole and is left out of the line; otherwise the
    // line reads source, path, fault, with a path such as "rewarded.fillRate".
    void Report(const std::string& path, const std::string& fault) {
        problems.push_back(source + ": " + (path.empty() ? "" : path + ": ") + fault);
    }

    void ReadNumber(const std::string& path, const Json& value, const NumberMember& member) {
        if (!value.is_number()) {
            Report(path, "expected " + RangeText(member) + ", got " + value.dump() +
                             "; the default " + Shortest(*member.target) + " stays");
            return;
        }
        // Out-of-range numbers are refused, not clamped: a fillRate of 1.5 leaves the field as it
        // was rather than becoming 1.
        const double number = value.get<double>();
        if (number < member.least || number > member.most) {
            Report(path, "expected " + RangeText(member) + ", got " + Shortest(number) +
                             "; the default " + Shortest(*member.target) + " stays");
            return;
        }
        *member.target = number;
    }

    void ReadText(const std::string& path, const Json& value, const TextMember& member) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
            value.get_ref<const std::string&>().size() > LONGEST_TEXT) {
            Report(path, "expected a text of 1 to " + std::to_string(LONGEST_TEXT) +
                             " characters; the default \"" + *member.target + "\" stays");
            return;
        }
        *member.target = value.get<std::string>();
    }

    // Reads the members of one object that the tables name; reports every other one.
    void ReadObject(
        const std::string& prefix, const Json& object, const std::vector<NumberMember>& numbers,
        const std::vector<TextMember>& texts,
        const std::vector<std::pair<const char*, const std::vector<NumberMember>*>>& sections) {
        // Walks the file's members rather than the tables, which is how unknown names come to
        // light. A setting absent from the file is no problem and keeps its default.
        for (const auto& [name, value] : object.items()) {
            const std::string path = prefix.empty() ? name : prefix + "." + name;
            if (!ReadKnown(path, name, value, numbers, texts, sections)) {
                Report(path, "not a setting of the test ad network; ignored");
            }
        }
    }

private:
    // Returns whether the name is known, not whether its value was accepted. A refused value has
    // been reported already, so false here would make ReadObject report it a second time as
    // unknown.
    bool ReadKnown(
        const std::string& path, const std::string& name, const Json& value,
        const std::vector<NumberMember>& numbers, const std::vector<TextMember>& texts,
        const std::vector<std::pair<const char*, const std::vector<NumberMember>*>>& sections) {
        for (const NumberMember& member : numbers) {
            if (name == member.name) {
                ReadNumber(path, value, member);
                return true;
            }
        }
        for (const TextMember& member : texts) {
            if (name == member.name) {
                ReadText(path, value, member);
                return true;
            }
        }
        for (const auto& [sectionName, members] : sections) {
            if (name == sectionName) {
                if (value.is_object()) {
                    // No sections are passed on, so the nesting ends here: a section holds only
                    // numbers, and an object inside it is reported, not read.
                    ReadObject(path, value, *members, {}, {});
                } else {
                    Report(path, "expected an object of settings; the defaults stay");
                }
                return true;
            }
        }
        return false;
    }

    const std::string& source;
    std::vector<std::string>& problems;
};

std::vector<NumberMember> FullscreenMembers(TestAdFormatSettings& format) {
    return {{"fillRate", &format.fillRate, 0, 1},
            {"loadSeconds", &format.loadSeconds, 0, LONGEST_SECONDS},
            {"loadFailureChance", &format.loadFailureChance, 0, 1},
            {"displayFailureChance", &format.displayFailureChance, 0, 1},
            {"adSeconds", &format.adSeconds, 0, LONGEST_SECONDS},
            {"closeButtonSeconds", &format.closeButtonSeconds, 0, LONGEST_SECONDS},
            {"revenue", &format.revenue, 0, LARGEST_REVENUE}};
}

// Has no displayFailureChance, adSeconds or closeButtonSeconds, so those names under "banner" are
// reported as unknown. refreshSeconds stands in the banner section of the file but fills
// bannerRefreshSeconds of the settings as a whole.
std::vector<NumberMember> BannerMembers(TestAdNetworkSettings& settings) {
    // A refresh more often than once a second would pay per frame.
    return {{"fillRate", &settings.banner.fillRate, 0, 1},
            {"loadSeconds", &settings.banner.loadSeconds, 0, LONGEST_SECONDS},
            {"loadFailureChance", &settings.banner.loadFailureChance, 0, 1},
            {"revenue", &settings.banner.revenue, 0, LARGEST_REVENUE},
            {"refreshSeconds", &settings.bannerRefreshSeconds, 1, LONGEST_SECONDS}};
}

void ReadDocument(const Json& json, TestAdNetworkSettings& settings, SectionReader& reader) {
    // Named variables, because the section list below holds pointers to these tables; they must
    // live until ReadObject returns.
    const std::vector<NumberMember> interstitial = FullscreenMembers(settings.interstitial);
    const std::vector<NumberMember> rewarded = FullscreenMembers(settings.rewarded);
    const std::vector<NumberMember> appOpen = FullscreenMembers(settings.appOpen);
    const std::vector<NumberMember> banner = BannerMembers(settings);
    reader.ReadObject(
        "", json, {{"initializationSeconds", &settings.initializationSeconds, 0, LONGEST_SECONDS}},
        {{"networkName", &settings.networkName}, {"countryCode", &settings.countryCode}},
        {{"interstitial", &interstitial},
         {"rewarded", &rewarded},
         {"appOpen", &appOpen},
         {"banner", &banner}});
}

}  // namespace

const TestAdFormatSettings& TestAdNetworkSettings::Of(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::AppOpen:
            return appOpen;
        case AdFormat::Banner:
            return banner;
    }
    // Only a number cast to AdFormat that matches no enumerator gets this far; the function must
    // still return a reference.
    return interstitial;
}

TestAdNetworkSettings TestAdNetworkSettings::Parse(std::string_view text, const std::string& source,
                                                   std::vector<std::string>& problems) {
    // Starts with the defaults, so a text that is not JSON or not an object returns them
    // unchanged, with one problem added.
    TestAdNetworkSettings settings;
    SectionReader reader(source, problems);
    std::string error;
    const std::optional<Json> json = ContentDocument::Parse(text, SETTINGS_LIMITS, error);
    if (!json) {
        reader.Report("", error + "; the defaults stay");
    } else if (!json->is_object()) {
        reader.Report("", "expected an object of settings at the top level; the defaults stay");
    } else {
        ReadDocument(*json, settings, reader);
    }
    return settings;
}

TestAdNetworkSettings TestAdNetworkSettings::Load(const std::filesystem::path& file,
                                                  std::vector<std::string>* problems) {
    // Collected locally because problems may be null: the warnings are logged either way, and a
    // caller's list is added to, not replaced.
    std::vector<std::string> found;
    TestAdNetworkSettings settings;
    std::error_code sizeError;
    // The error_code overload makes a missing file a reported problem instead of an exception. The
    // size is known before any reading, so a file over MAX_FILE_BYTES is never loaded into memory.
    const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
    std::ifstream in(file, std::ios::binary);
    if (sizeError || !in) {
        found.push_back(file.string() + ": cannot be read; the defaults stay");
    } else if (bytes > MAX_FILE_BYTES) {
        found.push_back(file.string() + ": larger than " + std::to_string(MAX_FILE_BYTES / 1024) +
                        " KB, which no settings file comes near; the defaults stay");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        settings = Parse(text.str(), file.string(), found);
    }
    for (const std::string& problem : found) {
        Debug::LogWarning("Test ad network settings: " + problem);
    }
    if (problems) {
        problems->insert(problems->end(), found.begin(), found.end());
    }
    return settings;
}

}  // namespace engine
