/*
 * Defines the pointers that GL.h declares and fills them from the current GL context. Load() goes
 * through the whole list and records whether all were found, which Loaded() then reports.
 */
#include "frontend/GL.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace frontend::gl {

#define IRONVALE_GL_DEFINE(name, fn) decltype(&::fn) name = nullptr;
IRONVALE_GL_FUNCTIONS(IRONVALE_GL_DEFINE)
#undef IRONVALE_GL_DEFINE

namespace {
bool g_loaded = false;

// memcpy keeps the object-to-function pointer conversion out of the pedantic warnings.
template <typename F>
bool LoadOne(F& slot, const char* name, std::string* missing) {
    void* p = SDL_GL_GetProcAddress(name);
    if (!p) {
        if (missing && missing->empty()) *missing = name;
        return false;
    }
    std::memcpy(&slot, &p, sizeof p);
    return true;
}
}  // namespace

bool Load(std::string* missing) {
    bool ok = true;
// LoadOne stands left of && so the remaining functions still load after a failure.
#define IRONVALE_GL_LOAD(name, fn) ok = LoadOne(name, #fn, missing) && ok;
    IRONVALE_GL_FUNCTIONS(IRONVALE_GL_LOAD)
#undef IRONVALE_GL_LOAD
    g_loaded = ok;
    return ok;
}

bool Loaded() { return g_loaded; }

}  // namespace frontend::gl
