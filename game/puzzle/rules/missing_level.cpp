// The missing-level seam: a replaceable handler, by default a message on stderr and exit 1.
#include "game/puzzle/rules/missing_level.h"

#include <cstdio>
#include <cstdlib>

namespace {

MissingLevelHandler registeredHandler = nullptr;

} // namespace

void SetMissingLevelHandler(MissingLevelHandler handler) {
    registeredHandler = handler;
}

void HandleMissingLevel(const char* fileName) {
    if (registeredHandler != nullptr) {
        registeredHandler(fileName);
    } else {
        std::fprintf(stderr, "Files Missing! Cannot open level file \"%s\". Exiting now...\n",
                     fileName);
    }
    std::exit(1);
}
