#pragma once
// Keeps a flat sprite standing upright on the board (its +y along the board's "up", -z of its
// parent) and turned about that axis to face the main camera, like a flare rising from a hole.
#include "engine/core/component.hpp"

namespace content {

class UprightBillboard : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace content
