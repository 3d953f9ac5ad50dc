#pragma once
// A sample of the interface for pictures and for trying the toolkit by hand: a card with a
// title, a paragraph, a row of round icon buttons and three buttons with icons, a close
// button, the game's title mark, and a bottom bar of the match's buttons. Its Language button
// cycles English, Chinese-T and Chinese-S; the texts follow at once.
namespace content {

inline constexpr const char* kUiSampleSceneName = "UiSample";

void BuildUiSampleScene();

}  // namespace content
