#pragma once

namespace NimloExtension {

// Where a row of children starts: the first child at 0, the row centred on 0, or the last
// child at 0. Stored in content as its integer value.
enum class SortMode : int { First = 0, Middle = 1, Last = 2 };

}  // namespace NimloExtension
