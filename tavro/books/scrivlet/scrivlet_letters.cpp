/*
 * Reads one person's fields and the letter settings from a profile store and turns them into text
 * in three forms: an address block appended to a text, a labelled listing of the data, and a block
 * put in front of a document. Reading comes first, and the builders work only on the structs they
 * are given. They differ in what counts as absent: the appended letter also skips the missing
 * marker and certain placeholder values, while the other two test only for empty strings.
 */
#include "books/scrivlet/scrivlet_letters.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

namespace books {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Present in the business letter: none of the missing marker, a single blank, a single zero or
// empty. The position and the company may be "0".
bool present(const QString& v) {
    // The whole string is compared, so "00" or two blanks still count as present.
    return !v.isEmpty() && v != QString(MissingMarker) && v != QStringLiteral(" ") &&
           v != QStringLiteral("0");
}
bool presentOrZero(const QString& v) {
    return !v.isEmpty() && v != QString(MissingMarker) && v != QStringLiteral(" ");
}

} // namespace

// A switch is on only when its value reads as exactly 1; the fallback "0" leaves it off. The
// salutation falls back to empty.
LetterSettings readLetterSettings(platform::ProfileStore& store, const QString& settingsFile) {
    const QString section = QStringLiteral("Letter");
    const auto on = [&](const char* key) {
        return platform::Val(store.readString(settingsFile, section, QString::fromLatin1(key),
                                              QStringLiteral("0"))) == 1;
    };
    LetterSettings s;
    s.telephone = on("Telephone");
    s.fax = on("Fax");
    s.tab = on("Tab");
    s.salutation = store.readString(settingsFile, section, QStringLiteral("Salutation"), QString());
    return s;
}

// `displayName` is the section to read; when it is empty, the store is not asked and each field
// becomes `missing`. The same value stands in for absent keys, so it must be empty if such fields
// are to vanish from fullDataText and mergeLetterText.
LetterFields readLetterFields(platform::ProfileStore& store, const QString& letterFile,
                              const QString& displayName, const QString& missing) {
    LetterFields f;
    const std::pair<const char*, QString LetterFields::*> keys[] = {
        {"Title", &LetterFields::Title},     {"First", &LetterFields::First},
        {"Last", &LetterFields::Last},       {"OS", &LetterFields::OS},
        {"Company", &LetterFields::Company}, {"Street", &LetterFields::Street},
        {"Street2", &LetterFields::Street2}, {"Country", &LetterFields::Country},
        {"Phone", &LetterFields::Phone},     {"Work", &LetterFields::Work},
        {"Fax", &LetterFields::Fax},         {"Note", &LetterFields::Note},
        {"Class", &LetterFields::Class},     {"PSal", &LetterFields::PSal},
    };
    for (const auto& [key, member] : keys) {
        f.*member = displayName.isEmpty() ? missing
                                          : store.readString(letterFile, displayName,
                                                             QString::fromLatin1(key), missing);
    }
    return f;
}

// The name parts bring their own blanks: "Dr", "Ann" and "Lee" give "Dr  Ann  Lee", with two
// blanks in each gap.
QString appendBusinessLetter(const QString& text, const LetterFields& f,
                             const LetterSettings& settings) {
    QString t = text;
    if (present(f.Title))
        t += f.Title + u' ';
    if (!f.Title.isEmpty())
        t += u' ';
    if (present(f.First))
        t += f.First + u' ';
    if (present(f.Last))
        t += u' ' + f.Last;
    if (presentOrZero(f.OS))
        t += crlf + f.OS;
    if (presentOrZero(f.Company)) {
        // Without a first name the company gets no break of its own: with an empty text and only
        // the company "Acme", the result so far is "Acme".
        if (!present(f.First))
            t = platform::RTrim(t) + platform::Trim(f.Company);
        else
            t += crlf + f.Company;
    }
    if (present(f.Street))
        t += crlf + f.Street;
    if (present(f.Street2))
        t += crlf + f.Street2;
    if (present(f.Country))
        t += crlf + f.Country;
    if (settings.telephone) {
        if (present(f.Phone))
            t += crlf + QStringLiteral("Phone: ") + f.Phone;
        if (present(f.Work))
            t += crlf + QStringLiteral("Work/Pager: ") + f.Work;
    }
    if (settings.fax && present(f.Fax))
        t += crlf + QStringLiteral("Fax: ") + f.Fax;
    // The first break ends the address and the second leaves one blank line before the salutation.
    t += crlf + crlf;
    if (settings.tab)
        t += u'\t';
    // The person's own salutation wins over the one from the settings; with neither, nothing
    // follows the tab.
    if (present(f.PSal))
        t += f.PSal + crlf;
    else if (!settings.salutation.isEmpty())
        t += settings.salutation + crlf;
    return t;
}

QString fullDataText(const LetterFields& f, const LetterSettings& settings) {
    QString t;
    const auto line = [&](const QString& label, const QString& value) {
        if (!value.isEmpty())
            t += label + value + crlf;
    };
    // The last name decides whether there is a name line; a title or first name alone is not
    // shown.
    if (!f.Last.isEmpty())
        t += platform::Trim(f.Title + u' ' + f.First + u' ' + f.Last) + crlf;
    line({}, f.OS);
    line({}, f.Company);
    line({}, f.Street);
    line({}, f.Street2);
    line({}, f.Country);
    if (settings.telephone) {
        line(QStringLiteral("Home/Primary Phone: "), f.Phone);
        line(QStringLiteral("Work/Pager: "), f.Work);
    }
    if (settings.fax)
        line(QStringLiteral("Fax: "), f.Fax);
    line(QStringLiteral("Memo: "), f.Note);
    line(QStringLiteral("Class: "), f.Class);
    return t;
}

// Phone and fax numbers are not used here, whatever the settings say; of the settings only the tab
// and the salutation count.
QString mergeLetterText(const LetterFields& f, const LetterSettings& settings,
                        const QString& document) {
    using platform::Trim;
    QString block = Trim(Trim(f.Title) + u' ' + Trim(f.First) + u' ' + Trim(f.Last)) + crlf;
    if (!f.OS.isEmpty())
        block += Trim(f.OS) + crlf;
    if (!f.Company.isEmpty())
        block += Trim(f.Company) + crlf;
    // The second street line depends on the first: with a street it is written even when empty, as
    // a blank line, and without one it is left out.
    if (!f.Street.isEmpty())
        block += Trim(f.Street) + crlf + Trim(f.Street2) + crlf;
    if (!f.Country.isEmpty())
        block += Trim(f.Country) + crlf;
    block += crlf + crlf;
    if (settings.tab)
        block += u'\t';
    // The break is added even when both salutations are empty, unlike in appendBusinessLetter.
    block += (f.PSal.isEmpty() ? settings.salutation : f.PSal) + crlf;
    block += crlf;
    // Only the block is trimmed, so the document's own leading blanks stay.
    return Trim(block) + document;
}

} // namespace books
