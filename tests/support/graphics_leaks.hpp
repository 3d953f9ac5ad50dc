#pragma once
// Libraries under the game's windows that keep process-wide caches past exit by design:
// fontconfig's configuration, the GL driver and its compiler, X11 and the desktop bus SDL
// talks to. Test programs that draw return this from __lsan_default_suppressions.
namespace sanitizer_support {

inline constexpr const char* kGraphicsStackLeaks =
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:swrast_dri.so\n"
    "leak:libGLX_mesa.so\n"
    "leak:libLLVM\n"
    "leak:libX11.so\n";

}  // namespace sanitizer_support
