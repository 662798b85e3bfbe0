/*
 * Setters store parameters under hashed names at any time, and Step turns them into playback once
 * a frame: it picks a clip, moves the clip time on and hands out the events passed. Advance only
 * queues event names in `firing`; Deliver empties that queue last, when the frame's state is
 * settled, so a receiver may call Play or destroy the object. Condition names are hashed ahead of
 * time, so `conditionIds` has to match `transitions` index for index.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Each entry is the CRC-32 effect of one byte, worked out at compile time with the reflected
// polynomial. Entry 128, for example, shifts down to 1 in seven steps, and the eighth turns it
// into 0xEDB88320 itself.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1u) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        }
        table[i] = value;
    }
    return table;
}();

// A clip much shorter than a frame would otherwise fire its events hundreds of times in one
// frame; past this many passes the rest of the frame's playback is skipped silently.
constexpr int MAX_PASSES_PER_FRAME = 64;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an integer";
        case AnimatorParameterType::Bool:
            return "a bool";
        default:
            return "a trigger";
    }
}

}  // namespace

// Starts from all ones and inverts at the end, as standard CRC-32 does, so an empty name gives 0.
// An id with its top bit set comes out negative. Two names that collide would share one parameter.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(~crc);
}

std::string Animator::Describe() const {
    return "Animator on '" + GetGameObject().Path() + "'";
}

const AnimatorParameter* Animator::Find(int id) const {
    auto found = parameters.find(id);
    return found == parameters.end() ? nullptr : &found->second;
}

// The first setter used on an id fixes its type for good. After SetFloat, a SetBool on the same id
// logs a warning, gets null and leaves the float alone.
AnimatorParameter* Animator::Prepare(int id, AnimatorParameterType type, const char* setter) {
    auto [entry, added] = parameters.try_emplace(id);
    if (added) {
        entry->second.type = type;
    } else if (entry->second.type != type) {
        Debug::LogWarning(Describe() + ": parameter " + std::to_string(id) + " is " +
                          TypeName(entry->second.type) + ", so " + setter + " leaves it as it is");
        return nullptr;
    }
    return &entry->second;
}

void Animator::SetFloat(int id, float value) {
    if (AnimatorParameter* parameter = Prepare(id, AnimatorParameterType::Float, "SetFloat")) {
        parameter->floatValue = value;
    }
}

// Like the other getters, this gives the zero value for an id that was never set or has another
// type, without a warning and without creating an entry.
float Animator::GetFloat(int id) const {
    const AnimatorParameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorParameterType::Float ? parameter->floatValue
                                                                        : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (AnimatorParameter* parameter = Prepare(id, AnimatorParameterType::Int, "SetInteger")) {
        parameter->intValue = value;
    }
}

int Animator::GetInteger(int id) const {
    const AnimatorParameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorParameterType::Int ? parameter->intValue : 0;
}

void Animator::SetBool(int id, bool value) {
    if (AnimatorParameter* parameter = Prepare(id, AnimatorParameterType::Bool, "SetBool")) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(int id) const {
    const AnimatorParameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorParameterType::Bool && parameter->boolValue;
}

// A trigger is kept in `boolValue` like a bool, but its type sets it apart: TakeTransition clears
// triggers and leaves bools.
void Animator::SetTrigger(int id) {
    if (AnimatorParameter* parameter = Prepare(id, AnimatorParameterType::Trigger, "SetTrigger")) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (AnimatorParameter* parameter =
            Prepare(id, AnimatorParameterType::Trigger, "ResetTrigger")) {
        parameter->boolValue = false;
    }
}

bool Animator::GetTrigger(int id) const {
    const AnimatorParameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorParameterType::Trigger && parameter->boolValue;
}

// Null entries are skipped, and of two clips with the same name the first one wins.
const AnimationClip* Animator::FindClip(std::string_view clipName) const {
    for (const AnimationClip* clip : clips) {
        if (clip && clip->Name() == clipName) {
            return clip;
        }
    }
    return nullptr;
}

void Animator::Play(std::string_view clipName) {
    if (const AnimationClip* clip = FindClip(clipName)) {
        Begin(*clip);
    } else {
        Debug::LogWarning(Describe() + ": no clip named '" + std::string(clipName) + "' to play");
    }
}

// Clearing `reachedEnd` makes transitions that wait for the end wait for this clip's own end, and
// `passStarting` lets events at time 0 fire.
void Animator::Begin(const AnimationClip& clip) {
    current = &clip;
    clipTime = 0.0f;
    passStarting = true;
    reachedEnd = false;
}

// A looping clip also sets `reachedEnd` after its first pass, so Loop has to be ruled out.
bool Animator::IsFinished() const {
    return current && !current->Loop() && reachedEnd;
}

void Animator::SetTransitions(std::vector<AnimatorTransition> value) {
    transitions = std::move(value);
    PrepareTransitions();
}

// Transitions filled in through Reflect bypass SetTransitions, so their ids are prepared here.
void Animator::Awake() {
    PrepareTransitions();
}

// Faulty transitions are reported but keep their place, so that the indices of both lists stay
// aligned; TakeTransition passes over a target it cannot find. The checks use the clips present
// now, so set the clips before the transitions to avoid false reports.
void Animator::PrepareTransitions() {
    conditionIds.clear();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        const std::string where = Describe() + ": transitions[" + std::to_string(i) + "]";
        if (!FindClip(transition.to)) {
            Debug::LogError(where + ".to names '" + transition.to +
                            "', which is not among its clips");
        }
        if (!transition.from.empty() && !FindClip(transition.from)) {
            Debug::LogError(where + ".from names '" + transition.from +
                            "', which is not among its clips");
        }
        if (transition.conditions.empty() && !transition.atEnd) {
            Debug::LogWarning(where +
                              " has no conditions and does not wait for the end, so it "
                              "restarts '" +
                              transition.to + "' every frame");
        }
        std::vector<int>& ids = conditionIds.emplace_back();
        for (const AnimatorCondition& condition : transition.conditions) {
            ids.push_back(StringToHash(condition.parameter));
        }
    }
}

void Animator::OnEnable() {
    AnimatorSystem::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = AnimatorSystem::Find(GetWorld())) {
        system->Remove(*this);
    }
}

// The first clip starts before transitions are tried, so a `from` naming it can match on the very
// first frame. A transition comes before the advance, so the new clip receives this frame's time.
// Deliver must stay last, because a receiver may destroy this animator.
void Animator::Step(float deltaTime) {
    if (!current && !clips.empty() && clips.front()) {
        Begin(*clips.front());
    }
    TakeTransition();
    Advance(deltaTime * speed);
    Deliver();
}

// A parameter that was never set counts as 0, so IfNot holds for it, and so does Less with a
// threshold of 1. Equals and NotEqual compare floats exactly.
bool Animator::Holds(const AnimatorCondition& condition, int id) const {
    const AnimatorParameter* parameter = Find(id);
    const float number = parameter ? parameter->Number() : 0.0f;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return number != 0.0f;
        case AnimatorConditionMode::IfNot:
            return number == 0.0f;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return number == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != condition.threshold;
    }
    return false;
}

void Animator::TakeTransition() {
    for (std::size_t i = 0; i < transitions.size() && i < conditionIds.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        if (!transition.from.empty() && (!current || current->Name() != transition.from)) {
            continue;
        }
        // `reachedEnd` was set by an earlier frame's advance, so the follow-up clip starts on the
        // frame after the end is reached.
        if (transition.atEnd && !reachedEnd) {
            continue;
        }
        const AnimationClip* target = FindClip(transition.to);
        bool holds = target != nullptr;
        for (std::size_t c = 0; holds && c < transition.conditions.size(); ++c) {
            holds = Holds(transition.conditions[c], conditionIds[i][c]);
        }
        if (!holds) {
            continue;
        }
        // Triggers are used up only when the whole transition is taken. If another condition
        // fails, the trigger stays set and can still count on a later frame.
        for (int id : conditionIds[i]) {
            auto found = parameters.find(id);
            if (found != parameters.end() && found->second.type == AnimatorParameterType::Trigger) {
                found->second.boolValue = false;
            }
        }
        Begin(*target);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!current || seconds <= 0.0f) {
        return;
    }
    const float length = std::max(current->Length(), 0.0f);
    // A looping clip of zero length is played as one that ends at once: subtracting zero would
    // never bring `to` below the length, and fmod by zero gives no number.
    if (!current->Loop() || length <= 0.0f) {
        if (reachedEnd) {
            return;
        }
        const float to = std::min(clipTime + seconds, length);
        CollectEvents(clipTime, to, passStarting);
        passStarting = false;
        clipTime = to;
        reachedEnd = to >= length;
        return;
    }
    float from = clipTime;
    float to = clipTime + seconds;
    int passes = 0;
    // With length 0.5, clip time 0.4 and a step of 0.7, `to` starts at 1.1. The first pass
    // collects from 0.4 to 0.5, the second from 0 to 0.5, and the remaining 0.1 is collected below
    // and becomes the clip time.
    while (to >= length) {
        if (++passes > MAX_PASSES_PER_FRAME) {
            // The remainder keeps the clip time where full looping would have left it; only the
            // events of the skipped passes are lost.
            to = std::fmod(to, length);
            break;
        }
        CollectEvents(from, length, passStarting);
        reachedEnd = true;
        passStarting = true;
        from = 0.0f;
        to -= length;
    }
    // Landing exactly on the end leaves both at 0. `passStarting` then stays true, and events at
    // time 0 wait for the next frame that advances.
    if (to > from) {
        CollectEvents(from, to, passStarting);
        passStarting = false;
    }
    clipTime = to;
}

void Animator::CollectEvents(float from, float to, bool includeFrom) {
    std::vector<std::pair<float, const std::string*>> passed;
    for (const AnimationEvent& event : current->Events()) {
        const bool afterFrom = includeFrom ? event.time >= from : event.time > from;
        if (afterFrom && event.time <= to) {
            passed.emplace_back(event.time, &event.name);
        }
    }
    // Clips may list events in any order. Sorting within one call keeps later passes behind
    // earlier ones in `firing`, and the stable sort keeps list order for equal times.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, name] : passed) {
        firing.push_back(*name);
    }
}

void Animator::Deliver() {
    if (firing.empty()) {
        return;
    }
    std::vector<std::string> names;
    // The names move to a local list, which survives if a receiver destroys the animator, and
    // `firing` is left empty for the next frame.
    names.swap(firing);
    const Ref<Animator> self(this);
    for (const std::string& name : names) {
        onAnimationEvent.Invoke(name);
        // A receiver may add components or destroy the object: look both up again each time.
        for (std::size_t i = 0; self && i < GetGameObject().Components().size(); ++i) {
            Component* component = GetGameObject().Components()[i].get();
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component)) {
                receiver->OnAnimationEvent(name);
            }
        }
        // Once the animator is gone, its members may not be touched, so the remaining names are
        // dropped.
        if (!self) {
            return;
        }
    }
}

}  // namespace engine
