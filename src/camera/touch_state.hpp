#pragma once
// The switches of the match's touch layer: whether it takes touches now, whether a panel of
// the match interface holds it shut, and whether the view is flat (taps still pick, gestures
// steer nothing). The touch layer obeys them; the view camera and the match interface set
// them, so neither needs the touch layer itself.
struct TouchState {
    // Opens touch unless a panel holds it shut: the opening's last step, which may come while
    // the player has a panel up.
    void OpenTouch() {
        if (!isHeldByPanel) isTouchEnable = true;
    }

    bool isTouchEnable = false;
    // Set by the match interface while one of its panels is shown.
    bool isHeldByPanel = false;
    bool is2DView = false;
};
