// Linked into the test programs and the program of the sanitizer build.
// Fontconfig keeps its font caches until the process ends on purpose, and the
// leak check at exit would report them as lost; nothing of ours is hidden.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
