#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/PrimitivePart.h"

namespace engine {

// The look of an object: a handful of coloured primitives (there are no mesh files). A
// disabled model is not drawn.
class PrimitiveModel : public Behaviour {
public:
    const std::vector<PrimitivePart>& Parts() const { return parts; }
    void SetParts(std::vector<PrimitivePart> value) { parts = std::move(value); }
    bool CastShadow() const { return castShadow; }
    void SetCastShadow(bool value) { castShadow = value; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("parts", &PrimitiveModel::parts);
        r.Field("castShadow", &PrimitiveModel::castShadow);
    }

private:
    std::vector<PrimitivePart> parts;
    bool castShadow = true;
};

}  // namespace engine
