#include "engine/platform/gl_driver_warm_up.hpp"

#ifdef STERNHALMA_GLX_WARM_UP
#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine::platform {

#ifdef STERNHALMA_GLX_WARM_UP
namespace {

// The libraries SDL itself opens by these names: a loaded one is shared, not loaded again.
constexpr const char* kX11Library = "libX11.so.6";
constexpr const char* kGlLibrary = "libGL.so.1";
// GLX's attributes of a double-buffered RGBA visual, which every GL driver offers.
constexpr int kGlxRgba = 4;
constexpr int kGlxDoubleBuffer = 5;
constexpr int kGlxEnd = 0;
// GLX_MESA_query_renderer: the first renderer's device name.
constexpr int kGlxRendererDevice = 0x8184;
using RendererQuery = const char* (*)(Display*, int screen, int renderer, int attribute);

template <typename Function>
Function Find(void* library, const char* name) {
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

}  // namespace

GlDriverWarmUp::GlDriverWarmUp() : x11_(dlopen(kX11Library, RTLD_LAZY | RTLD_LOCAL)) {
    // Two threads talk to the X server from now on, each on a connection of its own: Xlib
    // has to be told before either connection opens.
    const auto initThreads = Find<Status (*)()>(x11_, "XInitThreads");
    if (initThreads == nullptr || initThreads() == 0) return;
    thread_ = std::thread([this] { LoadDriver(); });
}

void GlDriverWarmUp::LoadDriver() {
    gl_ = dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL);
    const auto openDisplay = Find<Display* (*)(const char*)>(x11_, "XOpenDisplay");
    const auto defaultScreen = Find<int (*)(Display*)>(x11_, "XDefaultScreen");
    const auto release = Find<int (*)(void*)>(x11_, "XFree");
    const auto chooseVisual = Find<XVisualInfo* (*)(Display*, int, int*)>(gl_, "glXChooseVisual");
    if (openDisplay == nullptr || defaultScreen == nullptr || release == nullptr || chooseVisual == nullptr) return;
    Display* display = openDisplay(nullptr);
    if (display == nullptr) return;
    display_ = display;
    int attributes[] = {kGlxRgba, kGlxDoubleBuffer, kGlxEnd};
    XVisualInfo* visual = chooseVisual(display, defaultScreen(display), attributes);
    if (visual == nullptr) return;
    release(visual);
    const auto procAddress = Find<void* (*)(const unsigned char*)>(gl_, "glXGetProcAddressARB");
    const auto query = procAddress != nullptr ? reinterpret_cast<RendererQuery>(procAddress(
                                                    reinterpret_cast<const unsigned char*>("glXQueryRendererStringMESA")))
                                              : nullptr;
    if (query == nullptr) return;
    if (const char* name = query(display, defaultScreen(display), 0, kGlxRendererDevice)) renderer_ = name;
}

std::string GlDriverWarmUp::RendererName() {
    if (thread_.joinable()) thread_.join();
    return renderer_;
}

GlDriverWarmUp::~GlDriverWarmUp() {
    if (thread_.joinable()) thread_.join();
    const auto closeDisplay = Find<int (*)(Display*)>(x11_, "XCloseDisplay");
    if (closeDisplay != nullptr && display_ != nullptr) closeDisplay(static_cast<Display*>(display_));
    if (gl_ != nullptr) dlclose(gl_);
    if (x11_ != nullptr) dlclose(x11_);
}

#else

GlDriverWarmUp::GlDriverWarmUp() = default;
std::string GlDriverWarmUp::RendererName() { return {}; }
GlDriverWarmUp::~GlDriverWarmUp() = default;

#endif

}  // namespace engine::platform
