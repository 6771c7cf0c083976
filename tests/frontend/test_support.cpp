// Mesa's drivers keep a few allocations for the life of the process, and unload before the leak
// check runs, which leaves their stacks unnamed. Keeping the GL libraries loaded lets the check
// name them, and the suppressions below skip exactly those libraries.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libEGL.so\nleak:libGLX\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\n"
           "leak:libglapi\nleak:libdrm\nleak:libGL.so\n";
}

namespace {
int Collect(dl_phdr_info* info, size_t, void* data) {
    const std::string name = info->dlpi_name ? info->dlpi_name : "";
    for (const char* key : {"EGL", "libGL", "gallium", "dri", "LLVM", "glapi", "drm"})
        if (name.find(key) != std::string::npos) static_cast<std::vector<std::string>*>(data)->push_back(name);
    return 0;
}
}  // namespace

void PinGLLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(&Collect, &names);
    for (const auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
