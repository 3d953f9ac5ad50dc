#pragma once
// Where the occupancy map reads the long-jump rule each time it searches jumps. The settings
// store implements it, so a change of the setting shows in every map that points at it.

namespace GameDefine {

class JumpRuleSource {
public:
    virtual ~JumpRuleSource() = default;
    virtual bool LongJumpEnabled() const = 0;
};

}  // namespace GameDefine
