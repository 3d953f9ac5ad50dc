// The GL driver and D-Bus behind SDL keep allocations past exit (and unload before the leak
// check can name them), so leak checking is off for this test program; AddressSanitizer's
// other checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
