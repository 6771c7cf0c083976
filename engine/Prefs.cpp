/*
 * Holds the one process-wide store behind the static Prefs calls and puts an in-memory one there
 * on first use; UseStore and OpenFile destroy the store before, so a reference from Store() must
 * not outlive either call.
 */
#include "engine/Prefs.h"

#include <utility>

namespace engine {
namespace {
std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
}  // namespace

void Prefs::UseStore(std::unique_ptr<PrefStore> store) {
    auto& current = Current();
    current.reset();  // close the old file before a new store may open the same one
    current = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

bool Prefs::OpenFile(const std::string& path) {
    // Done here because the new store opens its file in its constructor, before UseStore could
    // close the old one.
    Current().reset();
    auto store = std::make_unique<SqlitePrefStore>(path);
    bool ok = store->ok();
    UseStore(std::move(store));
    return ok;
}

PrefStore& Prefs::Store() {
    auto& current = Current();
    if (!current) current = std::make_unique<MemoryPrefStore>();
    return *current;
}

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
        default: return "none";
    }
}

}  // namespace engine
