// Fuzzes level codes: any text is decoded or refused with a position inside it, and a decoded
// level codes back to a code that decodes to the same level.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/puzzle/rules/level_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    CodedLevel level;
    CodeFault fault;
    std::array<std::size_t, kCodeCells> positions{};
    if (!DecodeLevelCode(code, level, fault, &positions)) {
        if (fault.position < 1 || fault.position > size + 1 || fault.reason.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const std::size_t position : positions) {
        if (position < 1 || position > size) {
            std::abort();
        }
    }
    CodedLevel again;
    if (!DecodeLevelCode(EncodeLevelCode(level), again, fault) || !(again == level)) {
        std::abort();
    }
    return 0;
}
