// The string routines of KERNEL over Windows-1252 bytes.
//
// lstrcmp compares byte values (unsigned); lstrcmpi compares the lower-case
// forms of cp1252.h, so "ÄRGER" equals "ärger". Both return -1, 0 or 1. A
// null string counts as "" everywhere, and a null destination is left alone.
#include <cstring>

#include "platform/api/kernel.h"
#include "platform/kernel/cp1252.h"

namespace {

const unsigned char* bytes_of(LPCSTR text) {
    return reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
}

template <class Fold>
int16_t compare(LPCSTR first, LPCSTR second, Fold fold) {
    const unsigned char* a = bytes_of(first);
    const unsigned char* b = bytes_of(second);
    for (;; ++a, ++b) {
        const unsigned char x = fold(*a);
        const unsigned char y = fold(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

}  // namespace

int16_t lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
    return compare(lpString1, lpString2, [](unsigned char c) { return c; });
}

int16_t lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
    return compare(lpString1, lpString2, kernel::cp1252_lower);
}

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr) return nullptr;
    const char* source = lpString2 != nullptr ? lpString2 : "";
    std::memmove(lpString1, source, std::strlen(source) + 1);
    return lpString1;
}

// Copies at most iMaxLength - 1 bytes and always terminates (iMaxLength
// counts the zero); iMaxLength 0 or less writes nothing.
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int16_t iMaxLength) {
    if (lpString1 == nullptr || iMaxLength <= 0) return lpString1;
    const char* source = lpString2 != nullptr ? lpString2 : "";
    const std::size_t length = strnlen(source, static_cast<std::size_t>(iMaxLength - 1));
    std::memmove(lpString1, source, length);
    lpString1[length] = '\0';
    return lpString1;
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr) return nullptr;
    const char* source = lpString2 != nullptr ? lpString2 : "";
    std::memmove(lpString1 + std::strlen(lpString1), source, std::strlen(source) + 1);
    return lpString1;
}

// The length as a signed 16-bit count: a string of 32768 bytes or more
// (which Win16 cannot hold) gives 32767.
int16_t lstrlen(LPCSTR lpString) {
    if (lpString == nullptr) return 0;
    return static_cast<int16_t>(strnlen(lpString, 0x7FFF));
}
