// Leak checking stays on for the render code; these libraries keep process-wide
// caches past exit by design (fontconfig's configuration, the GL driver and its
// compiler, the desktop bus SDL talks to).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

// LeakSanitizer's own record of the thread-local blocks of loaded libraries (kept by intercepting
// __tls_get_addr) holds a stale range after the GL driver's threads end, and reading it crashes
// the leak check. Without that record the blocks are still found as heap blocks the threads'
// own storage points to.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
