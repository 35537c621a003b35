// Shared state of the DirectDraw test controls: injected failures and the Blt call count.
#pragma once

#include "platform/win32/ddraw_testing.h"

#include <cstdint>
#include <optional>

// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT DdFaultCode(DdFault call);
void CountBltCall();
// The colour Flip fills the handed-back buffer with, if one was set.
std::optional<std::uint32_t> FlipFillColour();
