// Leak checker defaults for every program of the sanitizer build.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// The runtime's __tls_get_addr hook (GCC 13 and older) takes a dynamic TLS
// block that malloc happens to place 16 bytes into a page for an old glibc
// layout and reads a bogus range from the two words before it; the leak check
// at exit then scans that range and its tracer dies of SIGSEGV. Where the block
// lands follows the allocations before it (CPU count, data path, test filter),
// so the crash comes and goes with them. Those blocks are ordinary heap blocks
// reachable from the thread's DTV, so the check loses nothing without the hook.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

// The Mesa GL driver and EGL loader keep a few allocations until exit by
// design, as does the D-Bus library SDL's X11 driver loads; only their own
// modules are left out of leak reports.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libglapi.so\n"
         "leak:libLLVM\n"
         "leak:libdrm\n"
         "leak:libdbus-1.so\n";
}

// Mesa's GL driver (a module in a "dri" folder) keeps a block in its own
// globals and is unloaded with the GL context: the check at exit then finds
// the block unreferenced and cannot name its module, so no suppression above
// could match it. Such modules stay loaded to the end; every other module is
// closed as asked.
extern "C" int dlclose(void* handle) {
  link_map* module = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module && module->l_name &&
      std::strstr(module->l_name, "/dri/"))
    return 0;
  static const auto next = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
  return next(handle);
}
