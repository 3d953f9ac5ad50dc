// Leak checking stays on for the program's tests; fontconfig keeps its configuration past exit
// by design (the fonts of the interface reach it through the font library).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
