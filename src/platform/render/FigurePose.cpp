#include "platform/render/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Quaternion.h"

namespace engine {

namespace {

constexpr float STEP_RATE = 14.0f;     // radians per second of the walk cycle
constexpr float BOB_HEIGHT = 0.06f;    // metres
constexpr float ARM_SWING = 25.0f;     // degrees either way while walking
constexpr float CARRY_ANGLE = -80.0f;  // arms forward, holding the stack
constexpr float SIT_DROP = -0.35f;     // metres
constexpr float NET_RATE = 12.0f;
constexpr float NET_CENTRE = -100.0f;  // degrees: the net held up in front
constexpr float NET_SWING = 60.0f;

// Turns a part about the point at its top end by `degrees` about the figure's X axis.
PrimitivePart TurnedAboutShoulder(PrimitivePart part, float degrees) {
    const Vector3 shoulder =
        part.position + part.rotation * Vector3(0.0f, part.size.y * 0.5f, 0.0f);
    const Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::Right());
    part.position = shoulder + turn * (part.position - shoulder);
    part.rotation = turn * part.rotation;
    return part;
}

}  // namespace

void FigurePose::Awake() {
    animator = GetComponent<Animator>();
    stateHash = Animator::StringToHash(stateParameter);
    carryHash = Animator::StringToHash(carryParameter);
}

int FigurePose::State() const {
    return animator ? animator->GetInteger(stateHash) : 0;
}

bool FigurePose::Carrying() const {
    return animator && animator->GetInteger(carryHash) != 0;
}

bool FigurePose::IsArm(int index) const {
    return std::find(armParts.begin(), armParts.end(), index) != armParts.end();
}

Vector3 FigurePose::BodyOffset(float time) const {
    const int state = State();
    if (state == moveState) {
        return Vector3(0.0f, BOB_HEIGHT * std::abs(std::sin(time * STEP_RATE)), 0.0f);
    }
    if (state == sitState) {
        return Vector3(0.0f, SIT_DROP, 0.0f);
    }
    return Vector3::Zero();
}

PrimitivePart FigurePose::Posed(const PrimitivePart& part, int index, float time) const {
    if (!IsArm(index)) {
        return part;
    }
    const int state = State();
    if (state == swingState) {
        return TurnedAboutShoulder(part, NET_CENTRE + NET_SWING * std::sin(time * NET_RATE));
    }
    if (Carrying()) {
        return TurnedAboutShoulder(part, CARRY_ANGLE);
    }
    if (state == moveState) {
        // Left and right arms swing against each other.
        const float side = (index % 2 == 0) ? 1.0f : -1.0f;
        return TurnedAboutShoulder(part, side * ARM_SWING * std::sin(time * STEP_RATE));
    }
    return part;
}

}  // namespace engine
