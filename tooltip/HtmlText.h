// Number and case helpers of the renderer with the system's 32-bit C library semantics.
#pragma once
#include <windows.h>

#include <string>

namespace HtmlText {
// strtoul with base 0 as the system's 32-bit C library reads it: decimal, "0x" hexadecimal or
// "0" octal, an optional sign (a "-" negates modulo 2^32) and 0xFFFFFFFF on overflow.
DWORD Strtoul32(const char* s);
// atoi with 32-bit int, saturating on overflow.
int Atoi32(const char* s);
// Lowercases ASCII letters in place.
void Lowercase(std::string& text);
}  // namespace HtmlText
