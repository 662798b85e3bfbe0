/*
 * Feeds raw bytes to the console the way a real input stream would. A writer thread pushes the
 * input into a pipe, the line reader takes lines from the other end, and each line is parsed and
 * read as every kind of field. Input that is refused with ConsoleError is a normal outcome; a
 * reader that neither hands on a line nor ends within the stall time is reported as a failure.
 */
#include "fuzz/ConsoleLineTarget.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/ConsoleError.h"
#include "app/ConsoleLineReader.h"
#include "app/ConsoleRequest.h"
#include "fuzz/CorpusFolder.h"

namespace {

// Far longer than any line takes; a reader that needs it has hung.
constexpr std::chrono::seconds STALL{10};

// The ways the commands read a field.
using FieldReader = void (*)(const ConsoleRequest&, const std::string&);
// The bounds are arbitrary but narrow, so that range checks are reached as well as type checks.
const FieldReader FIELD_READERS[] = {
    [](const ConsoleRequest& request, const std::string& field) {
        request.Integer(field, -100, 100);
    },
    [](const ConsoleRequest& request, const std::string& field) {
        request.Number(field, -1.0, 1.0);
    },
    [](const ConsoleRequest& request, const std::string& field) { request.Text(field); },
    [](const ConsoleRequest& request, const std::string& field) { request.Texts(field, 8); },
    [](const ConsoleRequest& request, const std::string& field) { request.Flag(field); },
};

// Every member read as each kind of field, as the commands read them, and the answer that
// would echo the line's id written out.
void ReadAsCommand(const std::string& line) {
    // Only ConsoleError counts as a proper refusal. Any other exception leaves this function.
    try {
        const engine::Json command = ConsoleRequest::Parse(line);
        const ConsoleRequest request(command);
        for (const auto& [member, value] : command.items()) {
            for (const FieldReader read : FIELD_READERS) {
                // Caught for each read, because most members fit few of the field kinds and one
                // refusal must not keep the others from being tried.
                try {
                    read(request, member);
                } catch (const ConsoleError&) {
                }
            }
        }
        const engine::Json answer = {{"ok", true}, {"id", request.Id()}};
        // The id comes from the input and may hold invalid UTF-8. The replace handler substitutes
        // such bytes, where the default one would throw.
        static_cast<void>(answer.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
        request.Expect({});
    } catch (const ConsoleError&) {
        return;
    }
}

void WriteAll(int fd, const std::string& input) {
    std::size_t written = 0;
    while (written < input.size()) {
        // A pipe may accept only part of the data, so the loop goes on from what was taken.
        const ssize_t wrote = write(fd, input.data() + written, input.size() - written);
        if (wrote <= 0) {
            break;
        }
        written += static_cast<std::size_t>(wrote);
    }
    // Closing the write end is what lets the reader see the end of the input.
    close(fd);
}

}  // namespace

ConsoleLineTarget::ConsoleLineTarget(const std::filesystem::path& folder)
    : corpus(CorpusFolder::Read(folder)) {}

void ConsoleLineTarget::Run(const CorpusEntry&, const std::string& input) {
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // A pipe holds a limited amount, so writing a large input on this thread would block before
    // anything reads it. The input is passed by reference, which holds because the thread is
    // joined before Run returns.
    std::thread writer(WriteAll, ends[1], std::cref(input));
    {
        // The inner block ends the reader's life before its descriptor is closed below.
        ConsoleLineReader reader(ends[0], ConsoleRequest::MAX_LINE_BYTES);
        while (true) {
            // An empty result means either the end of the input or a timeout, and Ended tells the
            // two apart.
            const std::optional<std::string> line =
                reader.Next(std::chrono::duration_cast<std::chrono::milliseconds>(STALL));
            if (line) {
                ReadAsCommand(*line);
            } else if (reader.Ended()) {
                break;
            } else {
                writer.join();
                close(ends[0]);
                throw std::runtime_error("the line reader hands on nothing and has not ended");
            }
        }
    }
    writer.join();
    close(ends[0]);
}
