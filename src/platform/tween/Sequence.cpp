/*
 * Forwards the building calls of a sequence handle to its core through Edit, which holds a shared
 * pointer for the length of the call.
 */
#include "platform/tween/Sequence.h"

#include <utility>

namespace engine {

template <class Operation>
Sequence& Sequence::Edit(Operation operation) {
    if (std::shared_ptr<TweenCore> live = Core()) {
        // The cast is unchecked; it relies on the constructor accepting only a SequenceCore.
        operation(static_cast<SequenceCore&>(*live));
    }
    // Returned even when there was no core to edit, so a chain of calls runs through without
    // effect.
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Edit([&](SequenceCore& s) { s.Append(tween.Core()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Edit([&](SequenceCore& s) { s.Join(tween.Core()); });
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    return Edit([&](SequenceCore& s) { s.Insert(atSeconds, tween.Core()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Edit([&](SequenceCore& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    return Edit([&](SequenceCore& s) { s.PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Moving out of the capture is fine because Edit runs the operation at most once.
    return Edit([&](SequenceCore& s) { s.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    return Edit([&](SequenceCore& s) { s.InsertCallback(atSeconds, std::move(callback)); });
}

}  // namespace engine
