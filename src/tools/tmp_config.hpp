#pragma once
// A process-wide object whose only work is to set the engine's frame rate to 30 frames per
// second when it is made.
#include "engine/core/component.hpp"

class TmpConfig : public engine::Component {
public:
    // The single instance, made on first read on an object "TmpConfig" that survives scene
    // loads (and made again if that object was destroyed).
    static TmpConfig* share();
    static TmpConfig* Setup() { return share(); }

    void Awake() override;
};
