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
