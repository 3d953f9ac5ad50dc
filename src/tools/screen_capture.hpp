#pragma once
// A keyboard tool that saves screenshots named after the device size preset the screen
// matches: "c" saves one (i4-0.png, iX-0.png, i6+0.png, iPad-0.png, Icon-0.png, Mac-0.png and
// on, in the working folder), "q" starts the numbering again. Each preset keeps its next
// number in the key-value store under "ScreenCapture-<preset>", written as it changes; within
// one run the number carries over scene loads. A number whose file exists is passed over, so
// a capture never replaces a file.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"

enum class ScreenType { iPhone4 = 1, iPhoneX = 2, iPhone6Plus = 3, iPadPro = 4, Icon = 5, mac = 6 };

// The member's name: "iPhone4" ... "mac".
std::string_view ToString(ScreenType type);

class ScreenCapture : public engine::Component {
public:
    ScreenType type = ScreenType::iPhone6Plus;  // set once, before the first frame
    glm::vec2 resoluation{0.0f};                // screen width and height, refreshed every frame
    // The next number of every ScreenCapture, for the life of the process; 0 when never set
    // or reset with "q".
    static inline int _count = 0;
    int count = 0;         // number put into the next file name
    std::string filename;  // "ScreenCapture-" + the name of `type`: the key of `count`

    void Start() override;
    void Update() override;

    // Asks the engine to save the screen, as drawn this frame, to the next free file; the
    // number advances past it at once.
    void Capture();

    // The preset of a screen of width x height pixels.
    static ScreenType ClassifyScreen(int width, int height);
    // The file a capture with `number` saves to on a `screen` preset: "iPad-7.png".
    static std::string CaptureFileName(ScreenType screen, int number);

private:
    void UpdateDeviceType();
    void ReadResolution();
};
