#pragma once
// ALSA, the Linux sound layer under SDL, prints its own lines on standard error while it looks
// for a sound card (a dozen of them on a machine with none). The game reports a sound device it
// cannot open in one line of its own, so those lines are kept off the terminal.
namespace engine::audio {

// Quiets ALSA's messages for the rest of the run; does nothing where ALSA is not present.
void QuietAlsaMessages();

}  // namespace engine::audio
