// Leak checker defaults for every program of the sanitizer build.

// The runtime's __tls_get_addr hook (GCC 13 and older) takes a dynamic TLS
// block that malloc happens to place 16 bytes into a page for an old glibc
// layout and reads a bogus range from the two words before it; the leak check
// at exit then scans that range and its tracer dies of SIGSEGV. Where the block
// lands follows the allocations before it (CPU count, data path, test filter),
// so the crash comes and goes with them. Those blocks are ordinary heap blocks
// reachable from the thread's DTV, so the check loses nothing without the hook.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

// The Mesa GL driver and EGL loader keep a few allocations until exit by
// design; only their own modules are left out of leak reports.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libglapi.so\n"
         "leak:libLLVM\n"
         "leak:libdrm\n";
}
