/*
 * Pins down the text, number and date helpers by comparing them with fixed expected results,
 * mostly in tables of input and output. Besides the ordinary cases it covers unfinished and
 * out-of-range numbers, a locale with a decimal comma, and years and hours at the edges of their
 * formats. One test changes the process-wide numeric locale and has to put it back.
 */
#include "platform/vb_strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace platform;

TEST(VbStrings, TrimRemovesBlanksButNotTabs) {
    EXPECT_EQ(Trim(QStringLiteral("  Smith  ")), QStringLiteral("Smith"));
    EXPECT_EQ(Trim(QStringLiteral("\tSmith\t")), QStringLiteral("\tSmith\t"));
    // QString compares null and empty texts as equal, so this holds for either kind.
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

TEST(VbStrings, ValReadsTheNumberAtTheStart) {
    // "5\n6" and "5\r\n6" differ because a line feed is skipped and a carriage return ends the
    // number. "1e" checks that an exponent without digits is dropped.
    const std::pair<const char*, double> cases[] = {
        {" 5", 5},     {"-1", -1},         {"12abc", 12},       {"abc", 0},     {"", 0},
        {"  \t 7", 7}, {"1 2 3", 123},     {"3.25x", 3.25},     {".5", 0.5},    {"1e3", 1000},
        {"2D2", 200},  {"&H1F", 31},       {"&O17", 15},        {"+4", 4},      {"1e", 1},
        {"07", 7},     {"23", 23},         {"- 3", -3},         {"1.2.3", 1.2}, {"5\n6", 56},
        {"5\r\n6", 5}, {"-2.5e-1", -0.25}, {"1e999", HUGE_VAL}, {"1e-999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(text)), value) << text;
}

TEST(VbStrings, StrPutsABlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(Str(5), QStringLiteral(" 5"));
    EXPECT_EQ(Str(0), QStringLiteral(" 0"));
    EXPECT_EQ(Str(-1), QStringLiteral("-1"));
    EXPECT_EQ(Str(2.5), QStringLiteral(" 2.5"));
    EXPECT_EQ(Str(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(Str(-0.25), QStringLiteral("-.25"));
    // Too large for the whole-number path, so this one and the next check the exponent form.
    EXPECT_EQ(Str(1e20), QStringLiteral(" 1E+20"));
    EXPECT_EQ(Str(1.5e-7), QStringLiteral(" 1.5E-07"));
}

// The decimal point stays a point whatever the desktop's language.
TEST(VbStrings, NumbersIgnoreTheLocale) {
    // Copied into a string because a later setlocale() call may overwrite the text it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool set = false;
    // Once one name is accepted, the short circuit leaves the remaining ones untried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        set = set || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Both results are taken under the comma locale but checked after it is restored, so the
    // comparisons and their messages run under the saved one.
    const double value = Val(QStringLiteral("2.5"));
    const QString text = Str(2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_EQ(text, QStringLiteral(" 2.5"));
}

TEST(VbStrings, FormatUsesFixedEnglishNames) {
    // A single-digit day and month show the zero padding, and an hour past noon shows the
    // twelve-hour clock.
    const CivilDateTime when{CivilDate{1995, 7, 5}, 14, 7, 9};
    const std::pair<const char*, const char*> cases[] = {
        {"mmm", "Jul"},
        {"yyyy", "1995"},
        {"dddd, mmmm dd, yyyy", "Wednesday, July 05, 1995"},
        {"mm/dd/yy", "07/05/95"},
        {"mm/dd", "07/05"},
        {"d", "5"},
        {"ddd", "Wed"},
        {"m/d/yyyy", "7/5/1995"},
        {"hh:mm:ss", "14:07:09"},
        {"h:mm AM/PM", "2:07 PM"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh:mm", "14:07"},
        {"\"Day\" d", "Day 5"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(Format(when, QString::fromLatin1(pattern)), QString::fromLatin1(text)) << pattern;
}

TEST(VbStrings, FormatKeepsFourDigitYearsAtTheLimits) {
    EXPECT_EQ(Format(CivilDate{0, 1, 1}, QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("01/01/0000"));
    EXPECT_EQ(Format(CivilDate{9000, 12, 31}, QStringLiteral("yyyy mmmm")),
              QStringLiteral("9000 December"));
    // The hour after midnight is 12 on the twelve-hour clock, and the "mm" after it must be the
    // minutes, 05, not the month, 01.
    EXPECT_EQ(Format(CivilDateTime{CivilDate{2026, 1, 1}, 0, 5, 0}, QStringLiteral("h:mm A/P")),
              QStringLiteral("12:05 A"));
}
