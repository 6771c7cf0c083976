#pragma once
// The package's singleton base: the first copy wins, a later copy destroys its own object, and
// Instance reads null once the winner's object is gone.
#include "engine/GameObject.h"
#include "engine/Singleton.h"

namespace VorlaGames::Internal::MetaSystems {

template <class T>
class MetaSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.get(); }

protected:
    // True for the winner. `persistent` keeps its root object across scene loads.
    bool ClaimInstance(bool persistent) {
        return engine::ClaimFirst(instance_, static_cast<T*>(this), engine::DuplicatePolicy::Destroy, persistent);
    }
    bool IsInstance() const { return instance_.get() == static_cast<const T*>(this); }
    static void SetInstance(T* t) { instance_ = t; }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace VorlaGames::Internal::MetaSystems
