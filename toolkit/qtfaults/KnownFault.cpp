#include "toolkit/qtfaults/KnownFault_p.h"

#include <QtGlobal>
#include <cstring>

namespace ludrix {

bool KnownFaultyQt() {
    // Checked once: the library's Qt cannot change under it.
    static const bool Faulty = std::strcmp(qVersion(), "6.4.2") == 0;
    return Faulty;
}

}  // namespace ludrix
