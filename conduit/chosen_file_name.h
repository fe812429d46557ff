// Whether a chosen PC path can name an ordinary disk file, judged by its text alone, before
// anything opens it. Portable: no Windows calls.
#pragma once

// False for the paths that Windows takes for a device or a special object: a last component
// whose name before its first dot (trailing spaces dropped) is a device name (CON, PRN, AUX,
// NUL, COM0-9, LPT0-9, CONIN$, CONOUT$, CLOCK$; any letter case, any extension); the device
// namespace "\\.\"; a question mark anywhere (never in a file name; it opens "\\?\" and
// "\??\"); a colon anywhere but after the drive letter (a file's data stream); an empty path
// or one that ends in a separator.
bool CanNameOrdinaryFile(const char* path);
