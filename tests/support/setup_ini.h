// The set-up's program-group file for a game in C:\TV-QUIL started with /simcd, as the
// converter's tests and fuzz seeds read it.
#pragma once

inline constexpr const char* setupIniSample =
    "[progman.groups]\r\n"
    "group11=Tarnvale - The Quil\r\n"
    "\r\n"
    "[group11]\r\n"
    "\"The Quil\", C:\\TV-QUIL\\THEQUIL.EXE /simcd,,0,, \"C:\\TV-QUIL\"\r\n"
    "\"Uninstall/Reinstall\", C:\\TV-QUIL\\THEQUIL.EXE /setup,,0,, \"C:\\TV-QUIL\"\r\n"
    "\"The Quil Manual\", C:\\TV-QUIL\\MANUAL.DOC,,0,, \"C:\\TV-QUIL\"\r\n"
    "\r\n";
