#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// FNV-1a, 64 bits, fed piece by piece: the same bytes give the same number on every machine,
// which is all a recording's fingerprints need.
class Fnv1aHash {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * PRIME;
        }
    }
    // The text and a terminator, so "ab" + "c" and "a" + "bc" differ.
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        Bytes("", 1);
    }
    template <class T>
    void Value(const T& plain) {
        Bytes(&plain, sizeof plain);
    }
    std::uint64_t Result() const { return value; }

private:
    static constexpr std::uint64_t PRIME = 0x100000001b3ULL;
    std::uint64_t value = 0xcbf29ce484222325ULL;
};
