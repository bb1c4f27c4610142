// Sanitizer settings built into the bridge tests, so that they hold however
// the program is started: the JVM catches SIGSEGV on purpose (implicit null
// checks, safepoints), so ASan must leave that signal to it; and the JVM never
// frees what it allocates at start-up, which is no leak of ours.
extern "C" {

const char* __asan_default_options() {
    return "handle_segv=0";
}

const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

}  // extern "C"
