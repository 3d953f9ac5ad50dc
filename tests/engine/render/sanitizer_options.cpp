// Leak checking stays on for the render code.
#include "support/graphics_leaks.hpp"

extern "C" const char* __lsan_default_suppressions() { return sanitizer_support::kGraphicsStackLeaks; }

// LeakSanitizer's own record of the thread-local blocks of loaded libraries (kept by intercepting
// __tls_get_addr) holds a stale range after the GL driver's threads end, and reading it crashes
// the leak check. Without that record the blocks are still found as heap blocks the threads'
// own storage points to.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
