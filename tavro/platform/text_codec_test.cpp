/*
 * Checks how data-file bytes become text and how text becomes bytes again. The table mixes valid
 * UTF-8 with sequences that break its rules, and in the second kind the whole text must come out
 * as Windows-1252.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(TextCodec, DecodesUtf8ElseWindows1252) {
    const DecodeCase cases[] = {
        {"ascii", "[S]\r\nk=v", u"[S]\r\nk=v"_s},
        {"utf-8", "S\xC3\x98REN \xE2\x80\x9Chi\xE2\x80\x9D", u"SØREN “hi”"_s},
        {"utf-8 mark dropped", "\xEF\xBB\xBFk=\xC3\xB8", u"k=ø"_s},
        {"1252 letter", "S\xD8REN", u"SØREN"_s},
        {"1252 smart quotes", "\x93hi\x94", u"“hi”"_s},
        {"1252 euro and dashes", "\x80\x96\x97", u"€–—"_s},
        {"1252 undefined bytes", "\x81\x8D\x8F\x90\x9D",
         QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D")},
        {"1252 after a mark", "\xEF\xBB\xBF\xD8", u"Ø"_s},
        {"overlong form is not utf-8", "\xC0\xAF", u"À¯"_s},
        {"encoded surrogate is not utf-8", "\xED\xA0\x80", u"í\u00A0€"_s},
        {"cut sequence at the end", "a\xC3", u"aÃ"_s},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"_s},
    };
    // The row's name is printed on a mismatch, since the raw bytes alone would be hard to tell
    // apart.
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

TEST(TextCodec, EncodesUtf8WithoutMark) {
    EXPECT_EQ(encodeText(u"Ø“”"_s), QByteArray("\xC3\x98\xE2\x80\x9C\xE2\x80\x9D"));
    // The mark goes before the rest is judged: D8 alone is not UTF-8, so it is read as Ø and
    // written as C3 98.
    EXPECT_EQ(toUtf8Text("\xEF\xBB\xBF\xD8"), QByteArray("\xC3\x98"));
}

} // namespace
} // namespace platform
