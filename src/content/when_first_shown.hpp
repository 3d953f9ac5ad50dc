#pragma once
// Runs a piece of set-up the first time its object is shown, at once if it is shown already.
// Parts of hidden panels that would load a font of another language wait for it, so a start
// holds only the fonts its first screens draw.
#include <functional>
#include <utility>

#include "engine/core/component.hpp"

namespace content {

class WhenFirstShown : public engine::Component {
public:
    explicit WhenFirstShown(std::function<void()> setUp) : setUp_(std::move(setUp)) {}
    void OnEnable() override {
        if (!setUp_) return;
        const auto run = std::move(setUp_);
        setUp_ = nullptr;
        run();
    }

private:
    std::function<void()> setUp_;
};

}  // namespace content
