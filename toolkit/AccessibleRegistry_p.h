#pragma once
// The interfaces of what has no widget of its own (a graphic control, a group, a grid's cell),
// kept with the id Qt gives them, by a key that starts with the control they belong to: each
// is made when a client first asks for it and goes with its control. Also the count of every
// interface the library has made. Private to the library.

#include <QAccessible>
#include <map>
#include <tuple>

#include "toolkit/Control.h"

namespace ludrix {

// Every registry, so that a control that goes takes its interfaces out of all of them.
class TKeptInterfacesBase {
public:
    TKeptInterfacesBase(const TKeptInterfacesBase&) = delete;
    TKeptInterfacesBase& operator=(const TKeptInterfacesBase&) = delete;

protected:
    TKeptInterfacesBase();
    ~TKeptInterfacesBase();

private:
    virtual void Forget(const TControl* C) = 0;
    friend void ForgetInterfacesOf(const TControl* C);
};

// The interfaces of one kind, by the control and the rest of the key.
template <typename... Rest>
class TKeptInterfaces final : public TKeptInterfacesBase {
public:
    using TKey = std::tuple<const TControl*, Rest...>;

    // The kept interface, or the one New makes, kept from now on.
    template <typename Make>
    QAccessibleInterface* Get(const TKey& Key, Make&& New);

private:
    void Forget(const TControl* C) override;

    std::map<TKey, QAccessible::Id> FIds;
};

void ForgetInterfacesOf(const TControl* C);

// Counts an interface made; tests read the count.
void CountMade();
int MadeSoFar();

template <typename... Rest>
template <typename Make>
QAccessibleInterface* TKeptInterfaces<Rest...>::Get(const TKey& Key, Make&& New) {
    if (auto Found = FIds.find(Key); Found != FIds.end()) return QAccessible::accessibleInterface(Found->second);
    QAccessibleInterface* I = New();
    CountMade();
    FIds.emplace(Key, QAccessible::registerAccessibleInterface(I));
    return I;
}

template <typename... Rest>
void TKeptInterfaces<Rest...>::Forget(const TControl* C) {
    for (auto It = FIds.begin(); It != FIds.end();) {
        if (std::get<0>(It->first) != C) {
            ++It;
            continue;
        }
        QAccessible::deleteAccessibleInterface(It->second);
        It = FIds.erase(It);
    }
}

}  // namespace ludrix
