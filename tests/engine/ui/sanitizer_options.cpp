// Leak checking stays on for the interface; fontconfig keeps its configuration past exit by
// design, and labels reach it through the font library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
