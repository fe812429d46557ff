// The Shift-JIS (code page 932) lead-byte test shared by the conduit's text walkers.
#pragma once

// Whether c begins a double-byte character; the byte after it is that character's second byte,
// which can take the value of a backslash (表 is 95 5C) or of another lead byte.
inline bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
