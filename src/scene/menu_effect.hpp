#pragma once
// The pop-up and go-down animation of a menu panel: it grows from nothing when shown and
// shrinks away before it hides, or, when simple, just shows and hides.
//
// Each step that comes later (the growing after a pop-up's pause, the hiding after a simple
// panel's pause) runs once, and acts only if the panel was neither popped up nor sent down
// again in between: a panel popped up just after it was sent down stays up, and one sent down
// just after it was popped up stays down.
#include <cstdint>
#include <deque>

#include "engine/core/component.hpp"

class MenuEffect : public engine::Component {
public:
    MenuEffect();

    void Popup();
    void StartPopup();
    void GoDown();
    void FinishedGoDown();

    bool isSimple = false;

private:
    // Asks for a delayed step, remembering the panel's change count at the asking.
    void Schedule(std::deque<std::uint64_t>& pending, const char* operation, double delay);
    // Whether the oldest step of `pending` is still current; takes it off the queue.
    bool StillCurrent(std::deque<std::uint64_t>& pending);

    std::uint64_t changes_ = 0;  // pop-ups and go-downs so far
    std::deque<std::uint64_t> pendingGrow_;
    std::deque<std::uint64_t> pendingHide_;
};
