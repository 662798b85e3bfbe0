/*
 * Rebuilds the cached key only on mismatch; the returned reference shows the new text after a
 * later rebuild.
 */
#include "data/PrefixedKey.h"

const std::string& PrefixedKey::Of(std::string_view prefix, std::string_view id) {
    const std::string_view made = key;
    if (made.size() != prefix.size() + id.size() || !made.starts_with(prefix) ||
        !made.ends_with(id)) {
        key.assign(prefix);
        key.append(id);
    }
    return key;
}
