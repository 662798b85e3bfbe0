/*
 * Makes, checks and reads the 32-digit ids of savable objects. Generate writes the same lowercase
 * form that IsWellFormed demands, and Read accepts nothing else, so uppercase digits or dashes are
 * refused.
 */
#include "platform/core/UniqueId.h"

#include <random>

namespace engine {

UniqueId UniqueId::Generate() {
    static std::random_device entropy;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < text.size(); i += 8) {
        std::uint32_t bits = entropy();
        // Each draw fills eight digits, lowest four bits first: 0x1234abcd becomes "dcba4321".
        for (std::size_t j = 0; j < 8; ++j, bits >>= 4) {
            text[i + j] = DIGITS[bits & 0xF];
        }
    }
    return UniqueId{text};
}

bool UniqueId::IsWellFormed(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool ValueCodec<UniqueId>::Read(const Json& json, UniqueId& value, ReadContext& context) {
    // The type test comes first because get throws on a non-string.
    if (!json.is_string() || !UniqueId::IsWellFormed(json.get<std::string>())) {
        context.Problem(
            "expected a unique id of 32 lowercase hexadecimal digits (run 'cornermart content "
            "assign-ids')");
        return false;
    }
    value.value = json.get<std::string>();
    return true;
}

}  // namespace engine
