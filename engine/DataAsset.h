#pragma once
// Data assets: named objects created once and shared by reference across scene loads. Their fields
// may change at run time and keep the change for the whole process; references they hold to scene
// objects are Refs, which read null once a reload destroyed those objects.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    ~DataAsset() override = default;

protected:
    DataAsset() = default;
};

class Assets {
public:
    // A factory builds the asset the first time it is asked for (authored values go here).
    template <class T>
    static void Register(std::string name, std::function<std::unique_ptr<T>()> factory) {
        Factories()[std::move(name)] = [f = std::move(factory)]() -> std::unique_ptr<DataAsset> { return f(); };
    }
    template <class T>
    static void Register(std::string name) {
        Register<T>(std::move(name), [] { return std::make_unique<T>(); });
    }

    // The shared asset, built on first use; null (and a warning) when unknown or of another type.
    template <class T>
    static T* Get(std::string_view name) {
        auto& live = Live();
        auto it = live.find(name);
        if (it == live.end()) {
            auto f = Factories().find(name);
            if (f == Factories().end()) {
                Debug::LogWarning("Assets: no data asset named '" + std::string(name) + "'");
                return nullptr;
            }
            auto asset = f->second();
            if (!asset) return nullptr;
            asset->SetName(std::string(name));
            it = live.emplace(std::string(name), std::move(asset)).first;
        }
        T* t = dynamic_cast<T*>(it->second.get());
        if (!t) Debug::LogWarning("Assets: '" + std::string(name) + "' is of another type");
        return t;
    }
    static bool Has(std::string_view name) { return Factories().find(name) != Factories().end(); }

    // Drops every live asset (tests); the next Get builds them afresh.
    static void UnloadAll() { Live().clear(); }

private:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;
    static std::map<std::string, Factory, std::less<>>& Factories() {
        static std::map<std::string, Factory, std::less<>> f;
        return f;
    }
    static std::map<std::string, std::unique_ptr<DataAsset>, std::less<>>& Live() {
        static std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> l;
        return l;
    }
};

}  // namespace engine
