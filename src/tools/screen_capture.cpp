/*
 * Names each screenshot after the kind of screen it shows and a running number. Start classifies
 * the screen by its size and builds the key of the stored count from the result, so each kind is
 * numbered on its own. Update then watches the keys: a capture picks a free name, passes it to the
 * render system and moves the number on, while a reset puts it back to 0.
 */
#include "tools/screen_capture.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "tools/capture_counter.hpp"

namespace {

constexpr std::string_view kKeyPrefix = "ScreenCapture-";

// The "i6+" prefix has no dash: its files are i6+0.png, i6+1.png, ...
std::string_view FilePrefix(ScreenType type) {
    switch (type) {
        case ScreenType::iPhone4: return "i4-";
        case ScreenType::iPhoneX: return "iX-";
        case ScreenType::iPhone6Plus: return "i6+";
        case ScreenType::iPadPro: return "iPad-";
        case ScreenType::Icon: return "Icon-";
        case ScreenType::mac: return "Mac-";
    }
    return "Mac-";
}

ScreenType ClassifyWide(int width) {
    switch (width) {
        case 960: return ScreenType::iPhone4;
        case 2688: return ScreenType::iPhoneX;
        case 2208: return ScreenType::iPhone6Plus;
        case 2732: return ScreenType::iPadPro;
        default: return ScreenType::mac;
    }
}

ScreenType ClassifyTall(int height) {
    switch (height) {
        case 2688: return ScreenType::iPhoneX;
        case 2208: return ScreenType::iPhone6Plus;
        case 960: return ScreenType::iPhone4;
        case 2732: return ScreenType::iPadPro;
        default: return ScreenType::mac;
    }
}

}  // namespace

std::string_view ToString(ScreenType type) {
    switch (type) {
        case ScreenType::iPhone4: return "iPhone4";
        case ScreenType::iPhoneX: return "iPhoneX";
        case ScreenType::iPhone6Plus: return "iPhone6Plus";
        case ScreenType::iPadPro: return "iPadPro";
        case ScreenType::Icon: return "Icon";
        case ScreenType::mac: return "mac";
    }
    return "mac";
}

// The longer side alone decides the kind, so both orientations agree: 2208 x 1242 and 1242 x 2208
// both give iPhone6Plus. An unlisted length gives mac, and equal sides of any size give Icon.
ScreenType ScreenCapture::ClassifyScreen(int width, int height) {
    if (width > height) return ClassifyWide(width);
    if (height > width) return ClassifyTall(height);
    return ScreenType::Icon;
}

std::string ScreenCapture::CaptureFileName(ScreenType screen, int number) {
    return std::string(FilePrefix(screen)) + std::to_string(number) + ".png";
}

void ScreenCapture::Start() {
    UpdateDeviceType();
    // The key uses the full name, not the file prefix: "ScreenCapture-iPhone4" counts the files
    // that begin with "i4-". It must be set before the count is read under it.
    filename = std::string(kKeyPrefix) + std::string(ToString(type));
    // A non-zero `_count` wins over the stored number. Zero falls through to the store, which a
    // reset has also set to 0, so the two agree.
    if (_count != 0) {
        count = _count;
    } else {
        count = tools::ReadStoredCount(filename);
        _count = count;
    }
}

void ScreenCapture::Update() {
    // Only the size is refreshed here; the kind and the key stay as Start found them.
    ReadResolution();
    const engine::input::Input& input = engine::InputSystem::input();
    if (input.WentDown(engine::input::Key::C)) Capture();
    if (input.WentDown(engine::input::Key::Q)) {
        engine::Log::Info("Reset Count");
        count = 0;
        _count = 0;
        tools::StoreCount(filename, count);
    }
}

void ScreenCapture::Capture() {
    // With count at 2 and i4-2.png on disk, i4-3.png is requested and 4 is stored. The number
    // moves on at the request, whatever becomes of the file.
    const int number = tools::FirstFreeNumber(count, [this](int n) { return CaptureFileName(type, n); });
    engine::RenderSystem::Get().RequestScreenshot(CaptureFileName(type, number));
    count = tools::NextCount(number);
    _count = count;
    tools::StoreCount(filename, count);
}

void ScreenCapture::UpdateDeviceType() {
    ReadResolution();
    type = ClassifyScreen(static_cast<int>(resoluation.x), static_cast<int>(resoluation.y));
}

void ScreenCapture::ReadResolution() {
    resoluation = glm::vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}
