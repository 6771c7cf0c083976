// Mesa's drivers keep a few allocations for the life of the process, and unload before the leak
// check runs, which leaves their stacks unnamed. Keeping the GL libraries loaded lets the check
// name them, and the suppressions below skip exactly those libraries.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontendFixture.h"

// The leak check's tracer reads each thread's dynamic TLS blocks (those of dlopen'd libraries: here
// Mesa's LLVM). This toolchain's runtime guesses a block's extent from the 16 bytes before it when
// the block starts 16 bytes into a page; since glibc 2.25 those bytes are the allocator's chunk
// header, so whenever malloc happens to place the block there the tracer scans a bogus range and
// dies ("Tracer caught signal 11"). Where it lands depends on every earlier allocation, so a given
// machine and checkout fail every time or never. Not intercepting __tls_get_addr leaves dynamic
// TLS unscanned: only the GL driver's libraries have any, and their leaks are suppressed below.
// The game's code is linked in and uses static TLS, which is still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libEGL.so\nleak:libGLX\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\n"
           "leak:libglapi\nleak:libdrm\nleak:libGL.so\n";
}

namespace {
// IRONVALE_TEST_HEAP_SHIFT=N:SIZE takes N blocks of SIZE bytes before any test runs, moving where
// later blocks of that size land (tls_guess.sh uses it). Held in a static array, so no other
// allocation moves and nothing leaks.
struct HeapShift {
    static constexpr int kMax = 4096;
    void* blocks[kMax] = {};
    HeapShift() {
        const char* spec = std::getenv("IRONVALE_TEST_HEAP_SHIFT");
        int n = 0, size = 0;
        if (!spec || std::sscanf(spec, "%d:%d", &n, &size) != 2 || size <= 0) return;
        for (int i = 0; i < std::min(n, kMax); ++i) blocks[i] = std::malloc(static_cast<std::size_t>(size));
    }
} g_heapShift;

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
