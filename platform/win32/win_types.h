// Basic Win32 value types, handles and HRESULT codes shared by every platform service. The
// integer types and the rectangle come from the pixels, the window and icon handles from the host
// interface: the lowest rooms that use them.
#pragma once

#include <cstdint>

#include "platform/host/handles.h"
#include "platform/pixels/basic_types.h"

using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;

// Opaque handles. Each points at a platform object of its own kind; game code only passes them on.
struct HINSTANCE__;
struct HDC__;
struct HGDIOBJ__;
using HINSTANCE = HINSTANCE__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ__*;

constexpr HRESULT MakeHresult(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000Eu);
inline constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002u);
inline constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057u);
inline constexpr HRESULT E_FAIL = MakeHresult(0x80004005u);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
