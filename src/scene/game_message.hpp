#pragma once
// The match's message line: shows one text, widening in over eight frames.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/coroutine.hpp"

namespace engine::ui {
class Label;
}

class GameMessage : public engine::Component {
public:
    void Awake() override;
    void Show(const std::string& newMessage);

    engine::ui::Label* mLabel = nullptr;

private:
    engine::Task Display();
};
