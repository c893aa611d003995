// wsprintf and wvsprintf: the Windows 3.0 formatter.
//
// A field is %[-][0][#][width][.precision][l]type, with the types
//   d i   signed decimal        u   unsigned decimal
//   x X   hexadecimal          c   one character        s   a string
// and %% for a percent sign. '-' justifies left, '0' pads numbers with zeros
// (after the sign), '#' puts 0x or 0X before a nonzero hexadecimal number,
// the precision is the least count of digits of a number or the most
// characters taken from a string. There is no floating point and no '*'.
// A field with an unknown type (or cut off by the end of the format) is
// copied as it stands.
//
// Arguments follow the C promotions. Without 'l' a number is a Win16 int:
// the argument is read as int and its low 16 bits are taken, so %d of
// 40000 prints -25536 as on Windows 3.0. With 'l' it is a LONG or DWORD,
// which on this platform are 32 bits wide: int and unsigned, never long
// (reading a long would take 64 bits where the caller passed 32).
// A null string prints "(null)" (Windows 3.0 would fault).
//
// The output never passes cbOutput: it is cut and always zero-terminated
// (when cbOutput > 0). The length written, without the zero, is returned.
#include <algorithm>
#include <cstring>

#include "platform/api/kernel.h"

static_assert(sizeof(LONG) == sizeof(int) && sizeof(DWORD) == sizeof(unsigned),
              "%ld and %lu read LONG and DWORD as int and unsigned");

namespace {

// The length a result can report as int16_t.
constexpr std::size_t kLongestResult = 0x7FFF;

class Output {
public:
    // No buffer is written when its size is 0.
    Output(char* buffer, std::size_t size)
        : m_buffer(size > 0 ? buffer : nullptr), m_room(size > 0 ? std::min(size - 1, kLongestResult) : 0) {}

    void put(char c) {
        if (m_length < m_room) m_buffer[m_length++] = c;
    }
    void put(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count && !full(); ++i) put(text[i]);
    }
    void pad(char c, std::size_t count) {
        for (std::size_t i = 0; i < count && !full(); ++i) put(c);
    }
    bool full() const { return m_length == m_room; }

    int16_t finish() {
        if (m_buffer != nullptr) m_buffer[m_length] = '\0';
        return static_cast<int16_t>(m_length);
    }

private:
    char* m_buffer;
    std::size_t m_room;
    std::size_t m_length = 0;
};

struct Field {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    std::size_t width = 0;
    int precision = -1;  // none
    bool is_long = false;
};

// Reads a count of digits, saturating (a width beyond the output is padding
// that is cut anyway).
std::size_t read_count(const char*& p) {
    std::size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 0x10000) n = n * 10 + static_cast<std::size_t>(*p - '0');
        ++p;
    }
    return n;
}

// Writes sign or prefix, digits and padding of one number.
void put_number(Output& out, const Field& field, unsigned long magnitude, bool negative, unsigned base,
                bool upper) {
    const char* digit_set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[16];
    std::size_t count = 0;
    do {
        digits[count++] = digit_set[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (field.precision == 0 && count == 1 && digits[0] == '0') count = 0;  // C: no digits for 0

    const char* prefix = negative ? "-" : "";
    if (field.alternate && base == 16 && count > 0 && !(count == 1 && digits[0] == '0')) {
        prefix = upper ? "0X" : "0x";
    }
    const std::size_t prefix_length = std::strlen(prefix);
    const std::size_t precision = field.precision > 0 ? static_cast<std::size_t>(field.precision) : 0;
    const std::size_t zeros = precision > count ? precision - count : 0;
    const std::size_t body = prefix_length + zeros + count;
    const std::size_t fill = field.width > body ? field.width - body : 0;

    if (!field.left && !(field.zero && field.precision < 0)) out.pad(' ', fill);
    out.put(prefix, prefix_length);
    if (!field.left && field.zero && field.precision < 0) out.pad('0', fill);
    out.pad('0', zeros);
    while (count > 0) out.put(digits[--count]);
    if (field.left) out.pad(' ', fill);
}

void put_text(Output& out, const Field& field, const char* text, std::size_t length) {
    const std::size_t fill = field.width > length ? field.width - length : 0;
    if (!field.left) out.pad(' ', fill);
    out.put(text, length);
    if (field.left) out.pad(' ', fill);
}

}  // namespace

int16_t wvsprintf(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, va_list arglist) {
    Output out(lpOutput, lpOutput != nullptr ? cbOutput : 0);
    if (lpFormat == nullptr) return out.finish();
    va_list args;
    va_copy(args, arglist);
    const char* p = lpFormat;
    while (*p != '\0' && !out.full()) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out.put(*p++);
            continue;
        }
        Field field;
        for (;; ++p) {
            if (*p == '-') {
                field.left = true;
            } else if (*p == '0') {
                field.zero = true;
            } else if (*p == '#') {
                field.alternate = true;
            } else {
                break;
            }
        }
        field.width = read_count(p);
        if (*p == '.') {
            ++p;
            field.precision = static_cast<int>(std::min<std::size_t>(read_count(p), 0x7FFF));
        }
        if (*p == 'l') {
            field.is_long = true;
            ++p;
        }
        const char type = *p;
        if (type == 'd' || type == 'i') {
            const int raw = va_arg(args, int);
            const long value = field.is_long ? raw : static_cast<int16_t>(raw);
            put_number(out, field, value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value),
                       value < 0, 10, false);
        } else if (type == 'u' || type == 'x' || type == 'X') {
            const unsigned raw = va_arg(args, unsigned);
            const unsigned long value = field.is_long ? raw : static_cast<uint16_t>(raw);
            put_number(out, field, value, false, type == 'u' ? 10 : 16, type == 'X');
        } else if (type == 'c') {
            const char c = static_cast<char>(va_arg(args, int));
            put_text(out, field, &c, c != '\0' ? 1 : 0);
        } else if (type == 's') {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = "(null)";
            const std::size_t length = field.precision >= 0
                                           ? strnlen(text, static_cast<std::size_t>(field.precision))
                                           : std::strlen(text);
            put_text(out, field, text, length);
        } else {
            // Unknown or cut off: the field's text as it stands.
            const std::size_t length = static_cast<std::size_t>(p - start) + (type != '\0' ? 1 : 0);
            out.put(start, length);
        }
        if (*p != '\0') ++p;
    }
    va_end(args);
    return out.finish();
}

int16_t wsprintf(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, ...) {
    va_list args;
    va_start(args, lpFormat);
    const int16_t length = wvsprintf(lpOutput, cbOutput, lpFormat, args);
    va_end(args);
    return length;
}
