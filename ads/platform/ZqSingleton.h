#pragma once
// The SDK's three singleton bases:
//   Zq::Extend::Singleton<T>          process-wide plain object (the Android bridge);
//   Zq::Extend::MonoSingleton<T, V>   persistent facade component owning its implementation V;
//   ZQTOOL::MonoSingleton<T>          the tool kit's find-or-create persistent component.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"

namespace Zq {

// "Zq.CoreManager" for Zq::CoreManager: the type's full name in the SDK's dotted form.
template <class T>
std::string FullTypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : typeid(T).name();
    std::free(raw);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

namespace Extend {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard<std::mutex> lock(mLock);
        if (!mInstance) {
            mInstance = std::make_unique<T>();
            mInstance->OnSingletonInit();
        }
        return *mInstance;
    }

private:
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLock;
};

template <class V>
class SingletonInterface {
public:
    virtual ~SingletonInterface() = default;
    virtual void init() = 0;
};

// T derives from MonoSingleton<T, V> and creates its implementation in init.
template <class T, class V>
class MonoSingleton : public engine::Component, public SingletonInterface<V> {
public:
    // Null once the facade's object was destroyed (application end); an engine reset lifts that.
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        if (T* t = mInstance.get()) return t;
        HookReset();
        auto found = engine::FindObjectsOfType<T>(true);
        if (!found.empty()) {
            if (found.size() > 1) engine::Debug::LogError("More than 1!");
            mInstance = found.front();
            // A facade placed in a scene needs its implementation as much as a created one; init
            // does nothing once the implementation exists.
            found.front()->init();
            return found.front();
        }
        const std::string name = FullTypeName<T>();
        engine::Debug::Log("Instance Name: " + name);
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) go = engine::GameObject::Create(name);
        T* t = go->AddComponent<T>();
        mInstance = t;
        t->mTag = name;
        if (auto at = t->mTag.find("Manager"); at != std::string::npos) t->mTag.erase(at, 7);
        t->init();
        engine::DontDestroyOnLoad(go);
        return t;
    }

    // The facade if one exists, never creating it: the kept one, else a search of the scenes.
    static T* IfAny() {
        if (applicationIsQuitting) return nullptr;
        if (T* t = mInstance.get(); t && !t->gameObject()->IsDestroyPending()) return t;
        return engine::FindObjectOfType<T>(true) ? Instance() : nullptr;
    }

    const std::string& Tag() const { return mTag; }
    V* Interface() const { return mInterface.get(); }

    void OnDestroy() override {
        if (mInstance.get() != static_cast<T*>(this)) return;
        engine::Debug::Log(FullTypeName<T>() + " destroyed");
        applicationIsQuitting = true;
        mInstance.reset();
    }

protected:
    std::string mTag;
    std::unique_ptr<V> mInterface;

private:
    static void HookReset() {
        static std::once_flag once;
        std::call_once(once, [] {
            engine::Engine::AddResetHook([] {
                applicationIsQuitting = false;
                mInstance.reset();
            });
        });
    }
    static inline engine::Ref<T> mInstance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Extend
}  // namespace Zq

namespace ZQTOOL {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = instance.get()) return t;
        auto found = engine::FindObjectsOfType<T>(true);
        if (found.size() > 1) engine::Debug::LogError("不应该存在多个单例！");
        T* t = engine::FindOrCreate(instance, "(singleton)" + Zq::FullTypeName<T>());
        engine::DontDestroyOnLoad(t->gameObject());
        return t;
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace ZQTOOL
