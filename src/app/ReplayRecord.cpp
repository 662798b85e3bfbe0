/*
 * Translates between a ReplayRecord in memory and its lines of JSON text. Read takes the file line
 * by line: the first goes to ReadHeader, the others to ReadLine, which passes lines with "d" to
 * ReadSample and files the rest as commands, checks or the end. The helpers report bad input by
 * throwing, and Read turns that into an error text with the line number. Header, AppendSampleLine
 * and CheckLine produce the text side, so their keys and number formats must match what the
 * readers expect.
 */
#include "app/ReplayRecord.h"

#include <zlib.h>

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A line longer than this, or more lines than this, is not a recording of ours.
constexpr std::size_t MAX_LINE_BYTES = 1 << 20;
constexpr std::size_t MAX_LINES = 50'000'000;

engine::Vector2 Vector2Of(const Json& pair) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
        throw std::invalid_argument("expected a pair of numbers");
    }
    return engine::Vector2(pair[0].get<float>(), pair[1].get<float>());
}

// Each value is wrapped in an object whose one key gives its type, so the int 1 becomes {"i":1}
// and the float 1 stays apart under "f".
Json SaveOf(const std::vector<engine::PrefEntry>& entries) {
    Json save = Json::object();
    for (const engine::PrefEntry& entry : entries) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            save[entry.key] = {{"i", *number}};
        } else if (const float* real = std::get_if<float>(&entry.value)) {
            save[entry.key] = {{"f", *real}};
        } else {
            save[entry.key] = {{"s", std::get<std::string>(entry.value)}};
        }
    }
    return save;
}

// Undoes SaveOf. A value with neither "i" nor "f" must hold "s", or at() throws.
std::vector<engine::PrefEntry> EntriesOf(const Json& save) {
    if (!save.is_object()) {
        throw std::invalid_argument("\"save\" must be an object");
    }
    std::vector<engine::PrefEntry> entries;
    for (const auto& [key, value] : save.items()) {
        if (value.contains("i")) {
            entries.push_back({key, value.at("i").get<int>()});
        } else if (value.contains("f")) {
            entries.push_back({key, value.at("f").get<float>()});
        } else {
            entries.push_back({key, value.at("s").get<std::string>()});
        }
    }
    return entries;
}

// Hashes are stored as hexadecimal text: "ff" gives 255. Text that does not start with a number,
// or one too large, makes stoull throw.
StateHash HashOf(const Json& line) {
    StateHash hash;
    hash.total = std::stoull(line.at("hash").get<std::string>(), nullptr, 16);
    for (const auto& [name, value] : line.at("parts").items()) {
        hash.parts[name] = std::stoull(value.get<std::string>(), nullptr, 16);
    }
    return hash;
}

// A missing "replay" counts as 0 and so fails the version test before any other field is read.
void ReadHeader(const Json& header, ReplayRecord& record) {
    if (header.value("replay", 0) != ReplayRecord::VERSION) {
        throw std::invalid_argument("not a Corner Mart recording of version " +
                                    std::to_string(ReplayRecord::VERSION));
    }
    record.seed = header.at("seed").get<std::uint64_t>();
    record.startTime = header.at("startTime").get<std::string>();
    record.map = header.at("map").get<int>();
    record.contentHash = std::stoull(header.at("content").get<std::string>(), nullptr, 16);
    record.screenWidth = header.at("screen").at(0).get<int>();
    record.screenHeight = header.at("screen").at(1).get<int>();
    record.windowed = header.at("windowed").get<bool>();
    record.adNetwork = header.at("adNetwork").get<std::string>();
    record.remoteConfig = header.at("remoteConfig").get<std::string>();
    record.save = EntriesOf(header.at("save"));
}

// A sample line holds what changed since the one before it.
void ReadSample(const Json& line, ReplayRecord& record) {
    // Starts from the previous sample, so fields the line leaves out keep their last value; the
    // first line starts from a default sample.
    engine::InputSample sample =
        record.inputs.empty() ? engine::InputSample{} : record.inputs.back().second;
    if (line.contains("k")) {
        // An empty list means that no key is held any more, unlike a missing "k".
        sample.held.clear();
        for (const Json& key : line.at("k")) {
            sample.held.push_back(static_cast<engine::KeyCode>(key.get<int>()));
        }
    }
    if (line.contains("p")) {
        sample.pointer = Vector2Of(line.at("p"));
    }
    if (line.contains("j")) {
        sample.stick = Vector2Of(line.at("j"));
    }
    if (line.contains("w")) {
        sample.scroll = Vector2Of(line.at("w"));
    }
    const std::uint64_t since = line.at("d").get<std::uint64_t>();
    if (!record.inputs.empty() && since == 0) {
        throw std::invalid_argument("two input samples at the same sample");
    }
    // Turns distances into positions: lines with "d" 0, 3 and 5 land at samples 0, 3 and 8. Only
    // the first may be 0, which keeps two neighbouring samples from sharing a position.
    const std::uint64_t index = record.inputs.empty() ? since : record.inputs.back().first + since;
    record.inputs.emplace_back(index, std::move(sample));
}

void ReadLine(const Json& line, ReplayRecord& record) {
    if (line.contains("d")) {
        ReadSample(line, record);
        return;
    }
    const std::uint64_t frame = line.at("f").get<std::uint64_t>();
    // Command, check and end lines all move this on, so a record without an end line still has a
    // last frame.
    record.lastFrame = std::max(record.lastFrame, frame);
    if (line.contains("cmd")) {
        record.commands.push_back({frame, line.at("cmd")});
    } else if (line.contains("hash")) {
        record.checks.push_back({frame, HashOf(line)});
    } else if (!line.contains("end")) {
        throw std::invalid_argument("a line of no kind this game writes");
    }
}

}  // namespace

Json ReplayRecord::Header() const {
    // ReadHeader demands these same keys, so one dropped here makes the recording unreadable.
    return {{"replay", VERSION},
            {"seed", seed},
            {"startTime", startTime},
            {"map", map},
            {"content", StateHash::Hex(contentHash)},
            {"screen", {screenWidth, screenHeight}},
            {"windowed", windowed},
            {"adNetwork", adNetwork},
            {"remoteConfig", remoteConfig},
            {"save", SaveOf(save)}};
}

namespace {

// A float written so that it reads back as the very same float.
void AppendFloat(std::string& line, float value) {
    // Nine significant digits are enough to tell any two 32-bit floats apart; 0.1f is written as
    // 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    line += text;
}

void AppendPair(std::string& line, const char* key, engine::Vector2 value) {
    // The leading comma relies on "d" having been written first.
    line += ",\"";
    line += key;
    line += "\":[";
    AppendFloat(line, value.x);
    line += ',';
    AppendFloat(line, value.y);
    line += ']';
}

}  // namespace

// Written by hand rather than built as JSON: it is the one line a session writes frame after
// frame while a finger drags.
void ReplayRecord::AppendSampleLine(std::string& line, std::uint64_t samplesSince,
                                    const engine::InputSample* before,
                                    const engine::InputSample& input) {
    // Compared exactly, without a tolerance, so that even the smallest change is recorded.
    auto same = [](engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; };
    // With only the pointer moved, to (10, 20.5), three samples on, the line is
    // {"d":3,"p":[10,20.5]}.
    line += "{\"d\":";
    line += std::to_string(samplesSince);
    if (!before || before->held != input.held) {
        line += ",\"k\":[";
        for (std::size_t i = 0; i < input.held.size(); ++i) {
            line += (i ? "," : "") + std::to_string(static_cast<int>(input.held[i]));
        }
        line += ']';
    }
    if (!before || !same(before->pointer, input.pointer)) {
        AppendPair(line, "p", input.pointer);
    }
    if (!before || !same(before->stick, input.stick)) {
        AppendPair(line, "j", input.stick);
    }
    if (!before || !same(before->scroll, input.scroll)) {
        AppendPair(line, "w", input.scroll);
    }
    line += "}\n";
}

Json ReplayRecord::CheckLine(std::uint64_t frame, const StateHash& hash) {
    Json parts = Json::object();
    for (const auto& [name, value] : hash.parts) {
        parts[name] = StateHash::Hex(value);
    }
    return {{"f", frame}, {"hash", StateHash::Hex(hash.total)}, {"parts", parts}};
}

namespace {

// The lines of a gzip file (or a plain one), the last one only when complete: a killed
// session may have left half a line.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& file) : in(gzopen(file.c_str(), "rb")) {}
    ~LineReader() {
        if (in) {
            gzclose(in);
        }
    }
    // A copy would close the same handle a second time.
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    bool Opened() const { return in != nullptr; }
    // Joins chunks of up to 65535 characters until a newline ends the line; the newline is dropped
    // from the result. False comes at the end of the file and on a read error alike, and text
    // gathered without a newline is then not a line to use.
    bool Next(std::string& line) {
        line.clear();
        while (gzgets(in, buffer.data(), static_cast<int>(buffer.size()))) {
            line += buffer.data();
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                return true;
            }
            // Tested after each chunk without a newline, so a file that has none cannot fill the
            // memory.
            if (line.size() > MAX_LINE_BYTES) {
                throw std::invalid_argument("a line is too long");
            }
        }
        return false;
    }

private:
    gzFile in;
    std::vector<char> buffer = std::vector<char>(1 << 16);
};

}  // namespace

std::optional<ReplayRecord> ReplayRecord::Read(const std::filesystem::path& file,
                                               std::string& error) {
    LineReader in(file);
    if (!in.Opened()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    ReplayRecord record;
    std::string text;
    std::size_t number = 0;
    try {
        for (;;) {
            // Counted before reading, so an exception from Next is reported against the line being
            // read; the count is taken back when there was no line.
            ++number;
            if (!in.Next(text)) {
                --number;
                break;
            }
            if (number > MAX_LINES) {
                throw std::invalid_argument("too many lines");
            }
            const Json line = Json::parse(text);
            if (number == 1) {
                ReadHeader(line, record);
            } else {
                ReadLine(line, record);
            }
        }
    } catch (const std::exception& problem) {
        error = file.string() + ":" + std::to_string(number) + ": " + problem.what();
        return std::nullopt;
    }
    // No whole line was found, which includes a file whose only line lacks its newline.
    if (number == 0) {
        error = file.string() + ": the file is empty, not a recording";
        return std::nullopt;
    }
    return record;
}
