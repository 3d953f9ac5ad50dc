#pragma once
// The match's sound: jump and touch effects and the background music, as the stored sound and
// music switches allow, following a switch changed during the match at once. The live instance of the scene is published in `share`.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
namespace audio {
class AudioClip;
}
}  // namespace engine

class SoundControl : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // Follows the stored sound and music switches: effects on or off (one playing stops), the
    // music started or stopped. Called when the match starts and whenever a switch changes.
    void ApplySettings();
    void PlayJumpSound();
    void PlayTouchSound();

    static SoundControl* share;

    bool isSoundEnable = true;
    engine::AudioSource* sound = nullptr;
    engine::AudioSource* music = nullptr;
    // Element 0 is the touch sound; a jump plays any element.
    std::vector<Clip> soundClip;

private:
    void PlayClip(size_t index);
};
