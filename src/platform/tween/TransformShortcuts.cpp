/*
 * Provides ready-made tweens on a transform: moves, jumps, scaling, turns, paths and shakes. Most
 * come as a world and a local function that differ in one flag given to a shared helper. The
 * tweens are created by the manager of the target's world and returned as handles with the
 * transform set as target. Values are reached through LiveTarget, so a destroyed transform raises
 * an error instead of being touched. A jump is the one built from several parts: three tweens, one
 * per axis, in a sequence, plus an update callback that adds the height difference.
 */
#include "platform/tween/TransformShortcuts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Easing.h"
#include "platform/tween/EulerTweener.h"
#include "platform/tween/LiveTarget.h"
#include "platform/tween/PathTweener.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TargetTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"

namespace engine {

namespace {

TweenManager& ManagerOf(const Transform& target) {
    return TweenManager::Of(target.GetWorld());
}

Vector3 ReadPosition(const Transform& t, bool local) {
    return local ? t.LocalPosition() : t.Position();
}

void WritePosition(Transform& t, bool local, Vector3 position) {
    if (local) {
        t.SetLocalPosition(position);
    } else {
        t.SetPosition(position);
    }
}

// Both lambdas capture the same flag, so the start is read in the space the result is written to.
Tween Move(Transform& target, Vector3 end, float duration, bool local) {
    return TargetTween<Vector3>(
        target, [local](const Transform& t) { return ReadPosition(t, local); },
        [local](Transform& t, Vector3 position) { WritePosition(t, local, position); }, end,
        duration);
}

// Timeline of one jump of duration d with n hops, all on the sequence's own clock:
//   0 .. d            X and Z, linear, start -> end
//   0 .. d/(2n) x 2n  Y, +jumpPower and back (OutQuad, Yoyo): n hops
//   every update      Y += (endY - startY) * OutQuad(fraction of the Y run)
// The Y run ends at its start height, so the last update sets Y to endY outright.
Sequence Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration,
              bool local) {
    // At least one hop, since the count divides the duration below.
    numJumps = std::max(1, numJumps);
    TweenManager& manager = ManagerOf(target);
    const Ref<Transform> object(&target);
    const auto read = [object, local] { return ReadPosition(LiveTarget(object), local); };
    const auto write = [object, local](Vector3 p) { WritePosition(LiveTarget(object), local, p); };
    // Reads the whole position, replaces one component and writes it back, so the tweens of the
    // other axes keep what they wrote in the same update.
    const auto axisTween = [&](int axis, float axisEnd, double seconds) {
        return Tween(manager.Create<ValueTweener<float>>([read, axis] { return read()[axis]; },
                                                         [read, write, axis](float value) {
                                                             Vector3 p = read();
                                                             p[axis] = value;
                                                             write(p);
                                                         },
                                                         axisEnd, seconds));
    };

    struct Arc {
        float startY = 0;
    };
    // Shared by the getter of the Y tween, which fills it in, and the update callback, which reads
    // it. Both outlive this function, so a local variable would not do.
    const auto arc = std::make_shared<Arc>();
    Tween x = axisTween(0, end.x, duration).SetEase(Ease::Linear);
    Tween z = axisTween(2, end.z, duration).SetEase(Ease::Linear);
    // Relative, so the end is jumpPower above the start height. With a duration of 1 and 2 hops
    // there are 4 loops of 0.25 seconds, up and down in turn, which together last as long as the X
    // and Z tweens.
    Tween y =
        Tween(manager.Create<ValueTweener<float>>([read, arc] { return arc->startY = read().y; },
                                                  [read, write](float value) {
                                                      Vector3 p = read();
                                                      p.y = value;
                                                      write(p);
                                                  },
                                                  jumpPower, duration / (2.0 * numJumps)))
            .SetEase(Ease::OutQuad)
            .SetRelative()
            .SetLoops(2 * numJumps, LoopType::Yoyo);

    const auto core = manager.Create<SequenceCore>();
    Sequence jump(core);
    // Append puts X at 0 and both joins share that start. Y is added last and the sort keeps equal
    // starts in order, so on a forward walk X and Z are written before the Y callback reads the
    // position. The ease set here replaces the sequence's linear one and warps all three axes
    // alike.
    jump.Append(x).Join(z).Join(y).SetTarget(&target).SetEase(Tweener::DEFAULT_EASE);
    // The callback lives in the Y tween, which its sequence owns: both outlive every call.
    const TweenCore* hops = y.Core().get();
    const SequenceCore* owner = core.get();
    // Relies on the Y tween having just written its plain hop height. The share of the height
    // difference is added to that fresh value, so it does not pile up over the updates.
    y.OnUpdate([hops, owner, arc, endY = end.y, read, write] {
        // Asked on each update because the caller can still make the sequence relative after this
        // function returns. With a start height of 2 and an end of 3, the target is 5 when
        // relative and 3 otherwise.
        const float targetY = owner->IsRelative() ? arc->startY + endY : endY;
        Vector3 p = read();
        if (hops->IsComplete()) {
            p.y = targetY;
        } else {
            const float fraction = static_cast<float>(hops->ElapsedPercentage(true));
            // One hop with power 2 from height 0 to 4: halfway the hop is at its peak of 2,
            // OutQuad(0.5) is 0.75 and adds 3, so the height is 5.
            p.y += (targetY - arc->startY) * Easing::Evaluate(Ease::OutQuad, fraction);
        }
        write(p);
    });
    return jump;
}

Tween Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    auto core = ManagerOf(target).Create<EulerTweener>(Ref<Transform>(&target), local, endEuler,
                                                       duration, mode);
    // Set by hand here and in Path, as TargetTween builds only value tweens.
    return Tween(core).SetTarget(&target);
}

// The waypoints are taken by value and moved on, so the tween owns its list and the caller's
// vector may go away.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration, bool local) {
    auto core = ManagerOf(target).Create<PathTweener>(Ref<Transform>(&target), local,
                                                      std::move(waypoints), duration);
    return Tween(core).SetTarget(&target);
}

}  // namespace

Tween DOMove(Transform& target, Vector3 end, float duration) {
    return Move(target, end, duration, false);
}

Tween DOLocalMove(Transform& target, Vector3 end, float duration) {
    return Move(target, end, duration, true);
}

Sequence DOJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(target, end, jumpPower, numJumps, duration, false);
}

Sequence DOLocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps,
                     float duration) {
    return Jump(target, end, jumpPower, numJumps, duration, true);
}

// Scale has no world variant: the end is a local scale, and any scaling by parents comes on top of
// it.
Tween DOScale(Transform& target, Vector3 end, float duration) {
    return TargetTween<Vector3>(
        target, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 scale) { t.SetLocalScale(scale); }, end, duration);
}

Tween DOScale(Transform& target, float end, float duration) {
    // The same factor on all three axes, so a transform with uneven scale ends up even.
    return DOScale(target, Vector3(end, end, end), duration);
}

Tween DORotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(target, endEuler, duration, mode, false);
}

Tween DOLocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(target, endEuler, duration, mode, true);
}

Tween DOPath(Transform& target, std::vector<Vector3> waypoints, float duration) {
    return Path(target, std::move(waypoints), duration, false);
}

Tween DOLocalPath(Transform& target, std::vector<Vector3> waypoints, float duration) {
    return Path(target, std::move(waypoints), duration, true);
}

Tween DOShakePosition(Transform& target, float duration, float strength, int vibrato,
                      float randomness, bool fadeOut) {
    // Nothing is created in this case. The caller gets a default handle instead of a running
    // tween.
    if (duration <= 0) {
        Debug::LogWarning("DOShakePosition on '" + target.GetGameObject().Path() + "': duration " +
                          std::to_string(duration) + " is not positive, so there is no shake");
        return Tween();
    }
    TweenManager& manager = ManagerOf(target);
    // The settings leave out the planar field, which keeps its default of false, so this shake
    // also moves out of the XY plane.
    auto core = manager.Create<ShakeTweener>(Ref<Transform>(&target), duration,
                                             ShakeSettings{strength, vibrato, randomness, fadeOut},
                                             manager.GetWorld().Random());
    return Tween(core).SetTarget(&target);
}

}  // namespace engine
