#pragma once
// Ownership: every component is created with an owner, which destroys it. Owned components
// are destroyed in the reverse order of their creation.

#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "toolkit/library/Types.h"

namespace ludrix {

template <typename T>
class TTracked;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::vector<TComponent*>& Components() const { return FComponents; }
    // Null when no owned component has that name.
    TComponent* FindComponent(const String& AName) const;

    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    // A number the program keeps with the component; the library never reads it.
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    virtual const char* ClassName() const { return "TComponent"; }

protected:
    // Destroys the owned components now; a derived destructor calls it while its own
    // members are still alive.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    String FName;
    int FTag = 0;
    // Lives as long as the component: what its tracked references watch.
    std::shared_ptr<char> FLife = std::make_shared<char>();
    template <typename T>
    friend class TTracked;
};

// A reference to a component that reads null once the component is destroyed, so that a
// pointer kept across a handler can neither dangle nor name a newcomer at the same address.
template <typename T>
class TTracked {
public:
    TTracked() = default;
    TTracked(T* Object) : FObject(Object) {
        if (Object) FLife = static_cast<const TComponent*>(Object)->FLife;
    }
    T* Get() const { return FLife.expired() ? nullptr : FObject; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* FObject = nullptr;
    std::weak_ptr<char> FLife;
};

// A handler that throws is a programming error: it is reported on standard error with the
// component and the event, and the program goes on.
void ReportHandlerError(const TComponent* Target, const char* Event, std::exception_ptr Error);

template <typename F>
void CallHandler(const TComponent* Target, const char* Event, F&& Handler) {
    try {
        std::forward<F>(Handler)();
    } catch (...) {
        ReportHandlerError(Target, Event, std::current_exception());
    }
}

// The checked cast of a handler's Sender: a wrong type is a programming error.
template <typename T>
T* As(TObject* Object) {
    if (auto* Result = dynamic_cast<T*>(Object)) return Result;
    throw std::bad_cast();
}

}  // namespace ludrix
