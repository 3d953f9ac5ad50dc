// Leak checking stays on for the game's components (labels reach fontconfig through the font
// library; the tests that draw on a screen reach the GL driver).
#include "support/graphics_leaks.hpp"

extern "C" const char* __lsan_default_suppressions() { return sanitizer_support::kGraphicsStackLeaks; }
