// Icon resources linked into a program, the stand-in for the icons of a resource script.
#pragma once

#include <cstdint>

#include "platform/host/handles.h"

// A straight-alpha RGBA picture, rows top to bottom, that the program carries under its number.
struct IconResource {
    std::uint16_t id;
    std::int32_t width;
    std::int32_t height;
    const std::uint8_t* rgba;
};

// Adds an icon to the program's resources; a program's generated resource file calls it during
// static construction. The pixels must live as long as the program. Returns true.
bool AddIconResource(const IconResource& icon);

// The icon with that number as a handle for LoadIconA's callers, or null.
HICON FindIconResource(std::uint16_t id);

// The picture behind a handle from FindIconResource, or null.
const IconResource* IconFromHandle(HICON icon);
