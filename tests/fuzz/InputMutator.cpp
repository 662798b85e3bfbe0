/*
 * Derives damaged inputs from kept ones. Mutate stacks one to four random changes on a copy, each
 * made by MutateOnce, which may insert a Token or splice in another corpus entry. Every choice
 * draws from the one engine through Below, so adding, dropping or reordering a draw changes all
 * later inputs of a seed.
 */
#include "fuzz/InputMutator.h"

#include <array>
#include <string_view>

namespace {

// The NUL token needs its explicit length: built from the bare literal, the view would end before
// the NUL and be empty.
const std::array<std::string_view, 16> TOKENS = {
    "1e400",
    "-1e999",
    "18446744073709551616",
    "-9223372036854775809",
    "null",
    "[]",
    "{}",
    "\"\"",
    "\\u0000",
    std::string_view("\0", 1),
    "\n",
    "\r\n",
    "\"cmd\":",
    "\"id\":",
    "\xff\xfe",
    "\"\\ud800\"",
};

const std::array<char, 12> BYTES = {'\0', '\n', '"', '{',  '[', ']',
                                    '}',  ',',  ':', '\\', '-', '\xff'};

}  // namespace

// Gives a value from 0 to bound - 1. A bound of 0 gives 0 without a division by zero, and without
// using up a draw.
std::size_t InputMutator::Below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
}

std::string InputMutator::Token() {
    switch (Below(4)) {
        case 0: {
            // Nesting from a few levels past the bounds to far beyond what a stack takes.
            const std::size_t depth = std::size_t{1} << (5 + Below(13));
            std::string nest;
            const std::string_view open = Below(2) == 0 ? "[" : "{\"a\":";
            for (std::size_t i = 0; i < depth; ++i) {
                nest += open;
            }
            return nest;
        }
        case 1: {
            // From 2^5 = 32 to 2^16 = 65536 members, all with different names: {"m0":0,"m1":1 and
            // so on.
            const std::size_t members = std::size_t{1} << (5 + Below(12));
            std::string object = "{";
            for (std::size_t i = 0; i < members; ++i) {
                object += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
            }
            return object + "}";
        }
        default:
            return std::string(TOKENS[Below(TOKENS.size())]);
    }
}

void InputMutator::MutateOnce(std::string& text, const std::vector<CorpusEntry>& corpus) {
    // May equal the size, so that an insertion can also land at the end. It is drawn even for the
    // changes that pick their own position.
    const std::size_t at = Below(text.size() + 1);
    switch (Below(6)) {
        case 0:
            if (!text.empty()) {
                text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
            }
            break;
        case 1:
            if (!text.empty()) {
                // The right side of an assignment is evaluated first, so the byte is drawn before
                // its position.
                text[Below(text.size())] = BYTES[Below(BYTES.size())];
            }
            break;
        case 2:
            text.insert(at, Token());
            break;
        case 3:
            text.erase(at, Below(text.size() - at + 1));
            break;
        case 4: {
            const std::string stretch = text.substr(at, 1 + Below(64));
            // At most 2^15 copies of 64 bytes, which is 2 MiB, exactly MAX_INPUT_BYTES. At the end
            // of the text the stretch is empty and nothing is added.
            const std::size_t copies = std::size_t{1} << Below(16);
            std::string repeated;
            for (std::size_t i = 0; i < copies && repeated.size() < MAX_INPUT_BYTES; ++i) {
                repeated += stretch;
            }
            text.insert(at, repeated);
            break;
        }
        default: {
            const std::string& other = corpus[Below(corpus.size())].text;
            text = text.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
    }
}

std::string InputMutator::Mutate(const std::string& input, const std::vector<CorpusEntry>& corpus) {
    std::string text = input;
    const std::size_t changes = 1 + Below(4);
    for (std::size_t i = 0; i < changes; ++i) {
        MutateOnce(text, corpus);
        // Cut after each change, not once at the end, so that the next change never starts from
        // more than the limit.
        if (text.size() > MAX_INPUT_BYTES) {
            text.resize(MAX_INPUT_BYTES);
        }
    }
    return text;
}
