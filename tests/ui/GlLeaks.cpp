// Mesa's software driver keeps a few blocks for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\n";
}
