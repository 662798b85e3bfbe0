#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/render/PrimitivePart.h"

namespace engine {

class Animator;

// Poses a primitive figure from its animator, for the renderer: a walk bob with swinging arms,
// arms held forward while carrying, a lower body while sitting, and the net swing. The figure's
// PrimitiveModel, Animator and this component sit on one object; `armParts` are the indices
// of the model's arm parts, turned about their top end (the shoulder).
class FigurePose final : public Behaviour {
public:
    void Awake() override;

    // Where the whole figure sits relative to its object at game time `time`.
    Vector3 BodyOffset(float time) const;
    // The part as the figure holds it now.
    PrimitivePart Posed(const PrimitivePart& part, int index, float time) const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("stateParameter", &FigurePose::stateParameter);
        r.Field("moveState", &FigurePose::moveState);
        r.Field("sitState", &FigurePose::sitState);
        r.Field("swingState", &FigurePose::swingState);
        r.Field("carryParameter", &FigurePose::carryParameter);
        r.Field("armParts", &FigurePose::armParts);
    }

private:
    int State() const;
    bool Carrying() const;
    bool IsArm(int index) const;

    std::string stateParameter = "StateType";
    int moveState = 1;
    int sitState = 2;
    int swingState = 4;
    std::string carryParameter = "CarryState";  // any value but 0 holds the arms forward
    std::vector<int> armParts;
    Animator* animator = nullptr;
    int stateHash = 0;
    int carryHash = 0;
};

}  // namespace engine
