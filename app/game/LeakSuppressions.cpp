// Mesa's software driver keeps a few allocations alive past the last context; LeakSanitizer
// would fail a sanitizer build's game run on them. They are the driver's, not ours. Read by the
// sanitizer runtime when it is linked in, unused otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n";
}
