// The fixed-point formatter of the result dialogs: half-up rounding on the
// exact decimal digits of the single-precision time per operation, and the
// width, flags and precision of the caller's format.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "results/results.h"

namespace {

std::string format(const char* fmt, double value, UINT size = 128) {
    char buffer[512];
    const int16_t length = FormatFloat(buffer, size, fmt, value);
    EXPECT_EQ(length, static_cast<int16_t>(std::string(buffer).size()));
    return buffer;
}

// The quotient the result dialogs show: divided in double, held in single.
float per_operation(LONG elapsed, LONG operations) {
    return static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(operations));
}

struct QuotientCase {
    LONG elapsed;
    LONG operations;
    const char* expected;
};

const QuotientCase kQuotientCases[] = {
    {1234, 1000, "1.23 ms"},            // the ordinary case
    {0, 1000, "0.00 ms"},               // nothing measured: four characters, no padding
    {125, 1000, "0.13 ms"},             // an exact tie rounds up, not to even
    {5, 8, "0.63 ms"},                  // 0.625 exactly: up again
    {16777217, 1, "16777216.00 ms"},    // single precision drops the last unit
    {2147483647, 1, "2147483648.00 ms"},  // the largest time becomes 2^31 in single
    {-125, 1000, "-0.13 ms"},           // a negative time keeps its sign; the magnitude is rounded
    {-2147483647 - 1, 1, "-2147483648.00 ms"},  // the most negative time
    {1, 3, "0.33 ms"},                  // a repeating fraction rounds down
    {2, 3, "0.67 ms"},                  // and up
    {999995, 1000000, "1.00 ms"},       // the carry runs into the whole part
};

TEST(FormatFloat, TimePerOperationAsTheResultDialogsShowIt) {
    for (const QuotientCase& c : kQuotientCases) {
        EXPECT_EQ(format("%4.2f ms", per_operation(c.elapsed, c.operations)), c.expected)
            << c.elapsed << " / " << c.operations;
    }
}

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    // 1.005f is 1.00499999523..., below the tie: scaling in single
    // precision first would wrongly give 1.01.
    {"%4.2f", static_cast<double>(1.005f), "1.00"},
    {"%4.2f", static_cast<double>(0.1f), "0.10"},         // 0.1000000014...
    {"%8.3f|", 3.14159, "   3.142|"},                      // right-justified to the width
    {"%-8.3f|", 3.14159, "3.142   |"},                     // '-' justifies left
    {"%08.3f", -3.14159, "-003.142"},                      // '0' pads after the sign
    {"%+.1f", 2.25, "+2.3"},                               // '+' shows the sign; 2.25 is a tie
    {"% .1f", 2.0, " 2.0"},                                // ' ' holds the sign's place
    {"%.0f", 0.5, "1"},                                    // no decimals: a tie rounds up
    {"%#.0f", 2.5, "3."},                                  // '#' keeps the point
    {"%f", 1.5, "1.500000"},                               // the default precision is six
    {"%.0f", static_cast<double>(FLT_MAX), "340282346638528859811704183484516925440"},  // every digit exact
    {"%.3f", std::ldexp(1.0, -149), "0.000"},              // the smallest single underflows to zero
    {"%.50f", 0.5, "0.5000000000000000000000000000000000000000"},  // at most 40 decimals
    {"100%% in %.1f s", 1.25, "100% in 1.3 s"},            // "%%" and the text around the field
    {"%d %.1f %s", 1.0, "%d 1.0 %s"},                      // other fields have no argument: copied
    {"%.1f %.1f", 1.0, "1.0 %.1f"},                        // only the first floating field is filled
    {"%6.2f", std::nan(""), "   nan"},                     // not a number, padded
    {"%.2f", -HUGE_VAL, "-inf"},                           // infinities keep the sign
    {"%05.2f", HUGE_VAL, "  inf"},                         // and are never zero-padded
    {"%.2f", -0.001, "-0.00"},                             // a small negative value keeps its sign
    {"%4.2", 1.0, "%4.2"},                                 // a field cut off by the end stays as it is
};

TEST(FormatFloat, HonoursTheFormat) {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(format(c.format, c.value), c.expected) << c.format;
    }
}

TEST(FormatFloat, CutsTheOutputToTheBuffer) {
    EXPECT_EQ(format("%4.2f ms", 1234.5678, 6), "1234.");  // five characters and the zero
    EXPECT_EQ(format("%4.2f ms", 1.0, 1), "");               // room for the zero only
    char untouched[2] = {'x', 'y'};
    EXPECT_EQ(FormatFloat(untouched, 0, "%f", 1.0), 0);      // no room at all: nothing written
    EXPECT_EQ(untouched[0], 'x');
}

}  // namespace
