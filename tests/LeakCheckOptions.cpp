// Compiled into every test program. In the sanitizer build, LeakSanitizer does not follow
// __tls_get_addr to find the threads' dynamic TLS blocks: GCC 12's runtime records a
// garbage block for one of the libraries Mesa's driver loads (glibc 2.36), and its tracer
// faults on it at exit, depending on how the process's memory happens to be laid out.
// Blocks it does not scan can only report more leaks, never fewer; static TLS is still
// scanned. (Read by LeakSanitizer at start.)
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
