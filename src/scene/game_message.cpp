/*
 * Sets the label's text and restarts a short coroutine that stretches the object from zero to full
 * width, one step a frame.
 */
#include "scene/game_message.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/label.hpp"

namespace {

constexpr int kWideningFrames = 8;

}  // namespace

// The scene may have named the label already (it can sit on another object).
void GameMessage::Awake() {
    if (!mLabel) mLabel = gameObject().GetComponent<engine::ui::Label>();
}

void GameMessage::Show(const std::string& newMessage) {
    if (!mLabel) mLabel = gameObject().GetComponent<engine::ui::Label>();
    if (mLabel) mLabel->SetText(newMessage);
    // The widening runs even without a label, since it scales this object and not the label.
    StartCoroutine(Display());
}

engine::Task GameMessage::Display() {
    transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    for (int i = 1; i <= kWideningFrames; ++i) {
        // The steps run 1/8, 2/8 and so on to 8/8, so the first frame already shows an eighth of
        // the width.
        transform().SetLocalScale({static_cast<float>(i) / kWideningFrames, 1.0f, 1.0f});
        co_await engine::EndOfFrame();
    }
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
