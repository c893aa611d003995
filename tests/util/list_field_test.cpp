// GetListField: field numbers, empty fields and fields longer than the buffer.
#include "util/util.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct FieldCase {
    const char* source;
    char separator;
    int16_t field;
    int16_t size;  // the destination's size
    const char* expected;
};

const FieldCase kFieldCases[] = {
    {"a,b,c", ',', 1, 8, "a"},          // the first field
    {"a,b,c", ',', 2, 8, "b"},          // a middle field
    {"a,b,c", ',', 3, 8, "c"},          // the last field
    {"a,b,c", ',', 0, 8, "a"},          // 0 counts as the first
    {"a,b,c", ',', -7, 8, "a"},         // so does a negative number
    {"a,b,c", ',', 4, 8, ""},           // past the end
    {"a,b,c", ',', 32767, 8, ""},       // far past the end
    {"1,,3", ',', 2, 8, ""},            // an empty field between separators
    {"1,,3", ',', 3, 8, "3"},           // ... does not shift the next one
    {",x", ',', 1, 8, ""},              // an empty first field
    {"a,b,", ',', 3, 8, ""},            // an empty field after a trailing separator
    {"", ',', 1, 8, ""},                // an empty source
    {"a;b,c", ';', 2, 8, "b,c"},        // only the given separator counts
    {"12345678,9", ',', 1, 8, "1234567"},  // an over-long field is cut to what fits
    {"abc", ',', 1, 1, ""},             // a one-byte buffer holds the zero only
};

TEST(GetListField, CopiesTheNumberedField) {
    for (const FieldCase& c : kFieldCases) {
        std::array<char, 32> buffer;
        buffer.fill('#');
        GetListField(buffer.data(), c.size, c.source, c.separator, c.field);
        EXPECT_STREQ(buffer.data(), c.expected) << c.source << " field " << c.field;
        for (std::size_t i = static_cast<std::size_t>(c.size); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << c.source << " field " << c.field;
    }
}

TEST(GetListField, AnEmptyBufferIsLeftAlone) {
    char ch = '#';
    GetListField(&ch, 0, "abc", ',', 1);
    EXPECT_EQ(ch, '#');
}

}  // namespace
