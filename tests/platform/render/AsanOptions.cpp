// Mesa's llvmpipe keeps a few hundred bytes of its own until the process ends, which
// LeakSanitizer reports as leaks; the rendering tests run with leak detection off.
// Address and undefined-behaviour checks stay on. (Read by AddressSanitizer at start.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
