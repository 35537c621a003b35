// Maps the game's backslash-separated relative paths to host paths.
#include "platform/paths.h"

#include <algorithm>

std::string HostPath(std::string_view path) {
    std::string host(path);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}
