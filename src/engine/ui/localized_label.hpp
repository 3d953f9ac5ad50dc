#pragma once
// Shows the localised text of `key` on the label of its object (adding a label when there is
// none). It looks the text up when enabled, when it receives the message "OnLocalize", and
// whenever the key, the language or the string table changes. A key missing from the table
// shows the key itself; an empty key shows nothing.
#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {

class Label;

class LocalizedLabel : public Component {
public:
    LocalizedLabel();
    void Awake() override;
    void OnEnable() override { OnLocalize(); }
    void Update() override;

    std::string key;

    void OnLocalize();
    Label* label() const { return label_; }

private:
    Label* label_ = nullptr;
    std::string shownKey_;
    const void* seenTable_ = nullptr;
    int seenRevision_ = -1;
};

}  // namespace engine::ui
