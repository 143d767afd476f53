#include "toolkit/library/Component.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace ludrix {

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    FLife.reset();
    DestroyComponents();
    if (FOwner) std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) delete FComponents.back();
}

TComponent* TComponent::FindComponent(const String& AName) const {
    auto It = std::find_if(FComponents.begin(), FComponents.end(),
                           [&](const TComponent* C) { return C->Name() == AName; });
    return It == FComponents.end() ? nullptr : *It;
}

void ReportHandlerError(const TComponent* Target, const char* Event, std::exception_ptr Error) {
    String What = "unknown exception";
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& E) {
        What = E.what();
    } catch (...) {
    }
    // stdio, not iostreams: the streams' start-up would cost every start of the program.
    const String Named = Target && !Target->Name().empty() ? " '" + Target->Name() + "'" : String();
    std::fprintf(stderr, "ludrix-reversi: %s of %s%s raised: %s\n", Event, Target ? Target->ClassName() : "?",
                 Named.c_str(), What.c_str());
    std::fflush(stderr);
}

}  // namespace ludrix
