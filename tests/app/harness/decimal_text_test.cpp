/*
 * Checks two decimal text helpers against tables: which words parse whole, and what text a value
 * becomes at a given number of decimals.
 */
#include "app/harness/decimal_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecimalText, ReadsWholeDecimalWordsOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case c : {Case{"12", true, 12.0}, Case{"-0.5", true, -0.5}, Case{".25", true, 0.25},
                         Case{"3.", true, 3.0}, Case{"1e-3", true, 0.001}, Case{"2E+2", true, 200.0},
                         Case{"", false, 0}, Case{"-", false, 0}, Case{".", false, 0}, Case{"+1", false, 0},
                         Case{" 1", false, 0}, Case{"1 ", false, 0}, Case{"1e", false, 0}, Case{"0x10", false, 0},
                         Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"1e999", false, 0},
                         Case{"1,5", false, 0}, Case{"--1", false, 0}}) {
        // No row expects -99, so a parser that wrote to its output before refusing the word would
        // be caught by the second expectation.
        double value = -99.0;
        EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99.0) << c.text << ": a refused word leaves the value alone";
    }
}

TEST(DecimalText, WritesTheShortestRoundedForm) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Ties round away from zero: 0.125 at two decimals gives 0.13 and -2.5 at none gives -3.
    // Trailing zeros go, and so does the sign of a result that rounds to zero, as -0.0004 does at
    // three decimals.
    for (const Case c : {Case{1.5, 3, "1.5"}, Case{2.0, 3, "2"}, Case{-0.0004, 3, "0"}, Case{-0.0, 2, "0"},
                         Case{0.125, 2, "0.13"}, Case{-2.5, 0, "-3"}, Case{141.04999, 1, "141"},
                         Case{-66.0, 4, "-66"}, Case{13.23551, 4, "13.2355"}, Case{1e6, 2, "1000000"}}) {
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.text) << c.value;
    }
}

}  // namespace
