// The profile parser and writer. The input is a file's bytes followed by edits. Checked:
// a file that no edit touched is written back byte for byte; what setValue() accepts reads
// back as the text rules say, from the edited content and from its written bytes parsed
// again; a refused edit changes nothing; and the written bytes read as the edited content.

#include "fuzz_input.h"
#include "platform/profile_store.h"

#include <QStringList>

using platform::IniDocument;

namespace {

QString show(const QString& s) {
    QString out;
    for (const QChar c : s)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    return out;
}

// Every section, key and value the two documents read.
void expectSameReading(const IniDocument& a, const IniDocument& b) {
    const QStringList sections = a.sections();
    FUZZ_CHECK(sections == b.sections(), show(sections.join(u'|')));
    for (const QString& section : sections) {
        const QStringList keys = a.keys(section);
        FUZZ_CHECK(keys == b.keys(section), show(section));
        for (const QString& key : keys)
            FUZZ_CHECK(a.value(section, key, QStringLiteral("<none>")) ==
                           b.value(section, key, QStringLiteral("<none>")),
                       show(section + u'/' + key));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Input in(data, size);
    const size_t fileSize = in.byte() | (size_t(in.byte()) << 8);
    const QByteArray file = in.bytes(fileSize);
    IniDocument doc = IniDocument::fromBytes(file);
    const bool utf16 = file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF");
    if (doc.readable() && !utf16)
        FUZZ_CHECK(doc.toBytes() == file, QStringLiteral("untouched file rewritten"));
    expectSameReading(doc, IniDocument::fromBytes(doc.toBytes()));

    for (int op = 0; op < 16 && !in.empty(); ++op) {
        const int code = in.byte() % 4;
        const QString section = in.text();
        const QString key = in.text();
        const QString value = code <= 1 ? in.text() : QString();
        const QByteArray before = doc.toBytes();
        switch (code) {
        case 0:
        case 1: {
            const QString written = code == 1 ? platform::profileExactForm(value) : value;
            if (!doc.setValue(section, key, written)) {
                FUZZ_CHECK(doc.toBytes() == before, QStringLiteral("refused edit changed bytes"));
                FUZZ_CHECK(!doc.error().isEmpty(), QStringLiteral("refusal without a reason"));
                return 0; // the first refusal stays the document's error
            }
            FUZZ_CHECK(
                platform::profileNameProblem(section, platform::ProfileNameUse::Section)
                        .isEmpty() &&
                    platform::profileNameProblem(key, platform::ProfileNameUse::Key).isEmpty() &&
                    platform::profileValueProblem(value).isEmpty(),
                show(section + u'|' + key + u'|' + value));
            const QString expected = code == 1 ? value : platform::profileReadBack(value);
            const QString read = doc.value(section, key, QStringLiteral("<none>"));
            FUZZ_CHECK(read == expected,
                       show(section + u'|' + key + u'|' + expected + u'|' + read));
            const IniDocument again = IniDocument::fromBytes(doc.toBytes());
            FUZZ_CHECK(again.value(section, key, QStringLiteral("<none>")) == expected,
                       show(section + u'|' + key + u'|' + expected));
            FUZZ_CHECK(doc.hasKey(section, key) && doc.hasSection(section), show(section));
            break;
        }
        case 2:
            doc.removeKey(section, key);
            break;
        default:
            doc.removeSection(section);
            break;
        }
    }
    expectSameReading(doc, IniDocument::fromBytes(doc.toBytes()));
    return 0;
}
