// Profile strings from INI-style text files, and the file-existence test that precedes reading
// them.
#pragma once

#include "platform/win32/win_types.h"

// Copies the value of key in section of fileName into buffer (size characters including the
// terminator) and returns the number of characters copied, terminator excluded.
//
// File format: "[section]" lines open a section; "key = value" lines inside it give values.
// Section and key names are compared without regard to ASCII case, with the blanks around them
// removed. A value is the text after the first '=' with the blanks (space, tab, CR) around it
// removed; a value that starts and ends with the same quotation mark (" or ') loses that one
// pair. Lines whose first non-blank character is ';' are comments. LF and CRLF line ends and a
// leading UTF-8 byte-order mark are accepted; lines may be of any length. When a section name
// appears more than once, the first matching key in any of its sections wins.
//
// When the file, the section or the key is missing (or section or key is null), defaultText is
// copied instead (null counts as empty). The text is cut to size - 1 characters and always
// terminated; with a null buffer or a size of 0 nothing is written and 0 is returned.
// fileName is a game path with backslashes (see HostPath).
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                               char* buffer, DWORD size, const char* fileName);

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

inline constexpr UINT OF_EXIST = 0x00004000;
inline constexpr int OFS_MAXPATHNAME = 128;

// Filled by OpenFile: cBytes is the size of the record, nErrCode the error on failure (2: file
// not found), szPathName the path that was tested (cut to fit, always terminated).
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    char szPathName[OFS_MAXPATHNAME];
};

inline constexpr WORD ERROR_FILE_NOT_FOUND = 2;

// Supports the style OF_EXIST only: returns 1 when fileName names an existing regular file and
// HFILE_ERROR otherwise (also for any other style, or a null fileName). reOpenBuff may be null.
HFILE OpenFile(const char* fileName, OFSTRUCT* reOpenBuff, UINT style);
