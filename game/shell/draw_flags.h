// Blit flags of the game's drawing: opaque pictures, and sprites and text with their colour key.
#pragma once

#include "platform/win32/ddraw.h"

inline constexpr DWORD kDrawOpaque = DDBLT_WAIT;
inline constexpr DWORD kDrawKeyed = DDBLT_WAIT | DDBLT_KEYSRC;
