// Leak checking stays on for the game's components; these libraries keep process-wide caches
// past exit by design: fontconfig's configuration (labels reach it through the font library),
// and, in the tests that draw on a screen, the GL driver, its compiler and the desktop bus SDL
// talks to.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
