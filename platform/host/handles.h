// The handles of windows and icons: the hosts take them and hand them back, never looking inside.
#pragma once

// Opaque handles. Each points at a platform object of its own kind.
struct HWND__;
struct HICON__;
using HWND = HWND__*;
using HICON = HICON__*;
