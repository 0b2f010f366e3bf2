/*
 * Converts between text and numbers and writes dates by pattern, giving the same result under any
 * desktop locale. Val gathers the characters of a number in a plain ASCII buffer and parses that,
 * while Str goes the other way and keeps a place for the sign. Format works in two stages:
 * tokenize splits the pattern into pieces and settles whether an "m" means month or minute, then
 * the pieces are written out in order. Nothing is kept between calls except the constant name
 * tables.
 */
#include "platform/vb_strings.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

QString LTrim(const QString& text) {
    qsizetype i = 0;
    // Compares with the space alone; QString::trimmed() would also take tabs and line breaks,
    // which have to stay.
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    // A text of spaces alone brings n down to 0, so the result is empty.
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

namespace {

// Val skips blanks, tabs and line feeds; a carriage return ends the number.
bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads digits from position i up to the first character that is not a digit in this radix. Blanks
// are not skipped here, unlike in the decimal part of Val, so "&H1 F" gives 1. "&H1F" gives 1 * 16
// + 15 = 31, and no digits at all gives 0.
double radixValue(const QString& text, qsizetype i, int radix) {
    double value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].toLower().unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = 10 + (c - u'a');
        // Letters up to f are accepted above whatever the radix, so this test is what ends an
        // octal number: "&O18" stops at the 8 and gives 1.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

double Val(const QString& text) {
    // Collect the characters of the number, skipping blanks anywhere as the old run time did.
    qsizetype i = 0;
    while (i < text.size() && isSkipped(text[i]))
        ++i;
    // The length test keeps text[i + 1] in range. A lone "&", or one followed by another letter,
    // falls through to the decimal loop, which stops at once and yields 0.
    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        if (kind == u'H')
            return radixValue(text, i + 2, 16);
        if (kind == u'O')
            return radixValue(text, i + 2, 8);
    }
    std::string number;
    bool digits = false, point = false, exponent = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isSkipped(c))
            continue;
        // QChar::isDigit() is also true for the digits of other scripts, which would not survive
        // the cast to char; hence the ASCII test first.
        if (c.unicode() < 128 && c.isDigit()) {
            number += char(c.unicode());
            digits = true;
        } else if ((c == u'+' || c == u'-') && (number.empty() || number.back() == 'e')) {
            // A sign counts at the very start or directly after the exponent letter. Anywhere else
            // it ends the number, so "1-2" gives 1.
            number += char(c.unicode());
        } else if (c == u'.' && !point && !exponent) {
            // A second point, or one inside the exponent, ends the number: "1.2.3" gives 1.2 and
            // "1e3.5" gives 1000.
            number += '.';
            point = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exponent) {
            // The letter D is stored as 'e' because from_chars knows no other exponent letter:
            // "2D2" becomes "2e2", which is 200. A digit must come first, so "e5" is 0.
            number += 'e';
            exponent = true;
        } else {
            break;
        }
    }
    // Drop an unfinished exponent or sign at the end.
    while (!number.empty() &&
           (number.back() == 'e' || number.back() == '+' || number.back() == '-'))
        number.pop_back();
    // Signs and points can be in the buffer without a digit, as in "-." or ".", and such a text
    // counts as 0.
    if (!digits)
        return 0;
    // from_chars, not strtod: the desktop's locale must not change the decimal point.
    double value = 0;
    const char* first = number.data();
    // from_chars accepts a leading minus but not a leading plus.
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    // from_chars leaves the value untouched when it is out of range, so the result is picked from
    // the collected text: "1e-999" gives 0, "1e999" gives HUGE_VAL and "-1e999" its negative.
    if (error == std::errc::result_out_of_range) {
        if (number.find("e-") != std::string::npos)
            return 0; // too small
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

QString Str(long long value) {
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString Str(double value) {
    // Whole numbers below 1e15 are written as integers. The finite and size tests come before the
    // cast, which is undefined for infinities, NaN and values outside long long.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return Str(static_cast<long long>(value));
    // to_chars, not printf: the desktop's locale must not change the decimal point.
    char buffer[64];
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 comes out as " .3". No
    // terminator is written; result.ptr marks the end of the text.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
    // The old run time writes no zero before the decimal point.
    if (text.startsWith(u"0."))
        text.remove(0, 1);
    else if (text.startsWith(u"-0."))
        text.remove(1, 1);
    return value < 0 ? text : u' ' + text;
}

QString englishMonthName(int month) {
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    // A month outside 1 to 12 gives a null string instead of reading past the table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString englishWeekdayName(int weekday) {
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(names[weekday - 1]) : QString();
}

namespace {

enum class Token { Literal, Day, Month, Year, DayOfYear, Hour, Minute, Second, AmPm };

struct Piece {
    Token token;
    int width = 0; // letters in the pattern (d=1 ... dddd=4)
    QString text;  // literal text or the AM/PM form
};

// Splits a pattern into pieces in their original order. The first pass goes by letters alone,
// ignoring case, and takes a run of "m" as a month; the second pass, which needs the complete
// list, turns some of those into minutes.
std::vector<Piece> tokenize(const QString& pattern) {
    std::vector<Piece> pieces;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        const QStringView rest = QStringView(pattern).mid(i);
        // The AM/PM forms are tested before the single letters, otherwise the two Ms in "AM/PM"
        // would be taken for months.
        if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            pieces.push_back({Token::AmPm, 5, rest.left(5).toString()});
            i += 5;
        } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            pieces.push_back({Token::AmPm, 3, rest.left(3).toString()});
            i += 3;
        } else if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            // A quote that is never closed makes the rest of the pattern literal.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            pieces.push_back({Token::Literal, 0, pattern.mid(i + 1, stop - i - 1)});
            i = end < 0 ? pattern.size() : end + 1;
        } else if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' ||
                   lower == u'n' || lower == u's') {
            const int n = static_cast<int>(run(lower));
            Token t = Token::Day;
            if (lower == u'm')
                t = Token::Month;
            else if (lower == u'y')
                t = n >= 2 ? Token::Year : Token::DayOfYear;
            else if (lower == u'h')
                t = Token::Hour;
            else if (lower == u'n')
                t = Token::Minute;
            else if (lower == u's')
                t = Token::Second;
            pieces.push_back({t, n, {}});
            i += n;
        } else {
            pieces.push_back({Token::Literal, 0, QString(c)});
            ++i;
        }
    }
    // An "m" or "mm" right after an hour, or right before seconds, is minutes.
    for (size_t k = 0; k < pieces.size(); ++k) {
        // "mmm" and "mmmm" ask for names, so they stay months even beside an hour.
        if (pieces[k].token != Token::Month || pieces[k].width > 2)
            continue;
        auto neighbour = [&](int step) -> const Piece* {
            // Literals are passed over, so the colon in "hh:mm" does not hide the hour. The index
            // is signed because the backward walk ends at -1.
            for (long j = long(k) + step; j >= 0 && j < long(pieces.size()); j += step)
                if (pieces[j].token != Token::Literal)
                    return &pieces[j];
            return nullptr;
        };
        const Piece* before = neighbour(-1);
        const Piece* after = neighbour(1);
        // "hh:mm" gives minutes, while in "mm/dd" the only neighbour is a day and the month stays.
        // Changes show to later pieces: in "h:mm mm" the second "mm" follows a minute and remains
        // a month.
        if ((before && before->token == Token::Hour) || (after && after->token == Token::Second))
            pieces[k].token = Token::Minute;
    }
    return pieces;
}

QString twoDigits(int v) {
    return QString::number(v).rightJustified(2, u'0');
}

} // namespace

QString Format(const CivilDateTime& when, const QString& pattern) {
    const std::vector<Piece> pieces = tokenize(pattern);
    bool twelveHour = false;
    // The whole list is searched first because the AM/PM mark usually follows the hour whose value
    // it changes.
    for (const Piece& p : pieces)
        twelveHour = twelveHour || p.token == Token::AmPm;
    const CivilDate& date = when.date;
    QString out;
    for (const Piece& p : pieces) {
        switch (p.token) {
        case Token::Literal:
            out += p.text;
            break;
        case Token::Day:
            if (p.width == 1)
                out += QString::number(date.day);
            else if (p.width == 2)
                out += twoDigits(date.day);
            else if (p.width == 3)
                out += englishWeekdayName(date.weekday()).left(3);
            else
                out += englishWeekdayName(date.weekday());
            break;
        case Token::Month:
            if (p.width == 1)
                out += QString::number(date.month);
            else if (p.width == 2)
                out += twoDigits(date.month);
            else if (p.width == 3)
                out += englishMonthName(date.month).left(3);
            else
                out += englishMonthName(date.month);
            break;
        case Token::Year:
            // Two and three letters both give the last two digits, so 1995 becomes "95" and 2000
            // becomes "00".
            if (p.width <= 3)
                out += twoDigits(date.year % 100);
            else
                out += QString::number(date.year).rightJustified(4, u'0');
            break;
        case Token::DayOfYear:
            // The distance from 1 January plus one, so that 1 January is day 1; 5 July 1995 gives
            // 181 + 5 = 186.
            out += QString::number(date.toDays() - CivilDate{date.year, 1, 1}.toDays() + 1);
            break;
        case Token::Hour: {
            int h = when.hour;
            if (twelveHour) {
                // Hours 0 and 12 both become 12, and 14 becomes 2.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += p.width >= 2 ? twoDigits(h) : QString::number(h);
            break;
        }
        case Token::Minute:
            out += p.width >= 2 ? twoDigits(when.minute) : QString::number(when.minute);
            break;
        case Token::Second:
            out += p.width >= 2 ? twoDigits(when.second) : QString::number(when.second);
            break;
        case Token::AmPm: {
            const bool pm = when.hour >= 12;
            const bool upper = p.text[0].isUpper();
            // The width tells the two forms apart, 5 for "AM/PM" and 3 for "A/P"; the first letter
            // of the pattern decides the case of the mark.
            QString mark = p.width == 5 ? (pm ? "PM" : "AM") : (pm ? "P" : "A");
            out += upper ? mark : mark.toLower();
            break;
        }
        }
    }
    return out;
}

QString Format(const CivilDate& date, const QString& pattern) {
    // A bare date counts as midnight, so an hour in its pattern prints as 0, or as 12 with an
    // AM/PM mark.
    return Format(CivilDateTime{date, 0, 0, 0}, pattern);
}

} // namespace platform
