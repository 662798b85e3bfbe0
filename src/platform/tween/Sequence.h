#pragma once

#include <functional>
#include <memory>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenControls.h"

namespace engine {

// A handle to a sequence (see SequenceCore for the timeline rules). Edits after the
// sequence's first update are ignored with a warning. Sequences ease Linear by default.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core) : TweenControls(core) {}

    operator Tween() const { return Tween(Core()); }

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    template <class Operation>
    Sequence& Edit(Operation operation);
};

}  // namespace engine
