// The program's icon resources, registered at static construction and found by number.
#include "platform/host/icon_resource.h"

#include <deque>

namespace {

// A deque keeps the addresses handed out as handles stable.
std::deque<IconResource>& Icons() {
    static std::deque<IconResource> icons;
    return icons;
}

} // namespace

bool AddIconResource(const IconResource& icon) {
    Icons().push_back(icon);
    return true;
}

HICON FindIconResource(std::uint16_t id) {
    for (IconResource& icon : Icons()) {
        if (icon.id == id) {
            return reinterpret_cast<HICON>(&icon);
        }
    }
    return nullptr;
}

const IconResource* IconFromHandle(HICON icon) {
    for (const IconResource& known : Icons()) {
        if (reinterpret_cast<HICON>(const_cast<IconResource*>(&known)) == icon) {
            return &known;
        }
    }
    return nullptr;
}
