// Where the kept interfaces are listed, and the count of those made.
#include "toolkit/AccessibleRegistry_p.h"

#include <vector>

namespace ludrix {

namespace {

std::vector<TKeptInterfacesBase*>& Registries() {
    static std::vector<TKeptInterfacesBase*> List;
    return List;
}

int Made = 0;

}  // namespace

TKeptInterfacesBase::TKeptInterfacesBase() { Registries().push_back(this); }

TKeptInterfacesBase::~TKeptInterfacesBase() { std::erase(Registries(), this); }

void ForgetInterfacesOf(const TControl* C) {
    for (TKeptInterfacesBase* R : Registries()) R->Forget(C);
}

void CountMade() { ++Made; }

int MadeSoFar() { return Made; }

}  // namespace ludrix
