#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {

// Plays one clip at a time on its object and keeps the parameters that the game sets and the
// renderer reads to pose the primitive figures.
//
// Each frame, after every Update (AnimatorSystem), an enabled animator on an active object:
//   1. takes the first transition, in list order, whose `from` matches the playing clip and
//      whose conditions hold; the triggers it tested are cleared and its clip starts;
//   2. advances the playing clip by the frame's scaled time (times `speed`), and
//   3. fires the events the playback passed: first `onAnimationEvent`, then OnAnimationEvent
//      of every AnimationEventReceiver behaviour of the object.
// So a trigger set in Update moves the animator on the same frame; one set in LateUpdate on
// the next. A trigger no transition uses stays set, as in the engines.
//
// Event timing: a frame that plays the clip from a to b fires the events with a < time <= b;
// the first frame of a pass also fires those at exactly a (time 0 fires as the clip starts).
// A looping clip wraps and fires each pass it completes; a clip that does not loop stops at
// its end and fires nothing more. At time scale 0 nothing advances and nothing fires.
//
// The first clip of `clips` starts by itself before the first frame the animator runs, unless
// Play chose one already.
class Animator final : public Behaviour {
public:
    // The parameter id of a name (CRC-32 of its UTF-8 text): the same name, the same id.
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }

    // Starts the named clip from its beginning, also when it is the one playing. An unknown
    // name is reported in the log and changes nothing.
    void Play(std::string_view clipName);
    // Null before any clip has started.
    const AnimationClip* CurrentClip() const { return current; }
    // Seconds into the current pass of the playing clip.
    float ClipTime() const { return clipTime; }
    // True once a clip that does not loop has reached its end.
    bool IsFinished() const;

    const std::vector<AnimationClip*>& Clips() const { return clips; }
    void SetClips(std::vector<AnimationClip*> value) { clips = std::move(value); }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    void SetTransitions(std::vector<AnimatorTransition> value);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Named events of the playing clip as playback passes them.
    Event<const std::string&> onAnimationEvent;

    // One frame of the animator, `deltaTime` seconds of game time (AnimatorSystem's step).
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("clips", &Animator::clips);
        r.Field("transitions", &Animator::transitions);
        r.Field("speed", &Animator::speed);
    }

private:
    const AnimatorParameter* Find(int id) const;
    AnimatorParameter* Prepare(int id, AnimatorParameterType type, const char* setter);
    const AnimationClip* FindClip(std::string_view clipName) const;
    void Begin(const AnimationClip& clip);
    void TakeTransition();
    bool Holds(const AnimatorCondition& condition, int id) const;
    void Advance(float seconds);
    void CollectEvents(float from, float to, bool includeFrom);
    void Deliver();
    void PrepareTransitions();
    std::string Describe() const;

    std::vector<AnimationClip*> clips;
    std::vector<AnimatorTransition> transitions;
    float speed = 1.0f;  // [Limit: >= 0]

    std::unordered_map<int, AnimatorParameter> parameters;
    std::vector<std::vector<int>> conditionIds;  // per transition, per condition
    const AnimationClip* current = nullptr;
    float clipTime = 0.0f;
    bool passStarting = false;  // the next frame plays from the start of a pass
    bool reachedEnd = false;    // the clip ran its full length since it started
    std::vector<std::string> firing;
};

}  // namespace engine
