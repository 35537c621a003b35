// The address of the level in play in a browser: the page's query, replaced in the history.
#include "platform/host/level_address.h"

#include <string>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, ReplacePageQuery, (const char* query), {
    if (Module['showLevelAddress']) {
        Module['showLevelAddress'](UTF8ToString(query));
    }
});
// clang-format on

} // namespace

void ShowLevelAddress(std::string_view query) {
    ReplacePageQuery(std::string(query).c_str());
}
