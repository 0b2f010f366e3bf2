#include "books/entries/entry.h"

#include "platform/profile_store.h"

namespace books {

const std::array<EntryField, 14> entryFields = {{
    {"Title", &Entry::Title},
    {"First", &Entry::First},
    {"Last", &Entry::Last},
    {"OS", &Entry::OS},
    {"Company", &Entry::Company},
    {"Street", &Entry::Street},
    {"Street2", &Entry::Street2},
    {"Country", &Entry::Country},
    {"Phone", &Entry::Phone},
    {"Work", &Entry::Work},
    {"Fax", &Entry::Fax},
    {"Note", &Entry::Note},
    {"PSal", &Entry::PSal},
    {"Class", &Entry::Class},
}};

QString Entry::displayName() const {
    if (kind == EntryKind::CompanyOnly)
        return Company;
    return Last + QStringLiteral(", ") + First;
}

int Entry::letterPosition() const {
    return books::letterPosition(kind == EntryKind::CompanyOnly ? Company : Last);
}

int letterPosition(const QString& name) {
    if (name.isEmpty())
        return 26;
    const QChar first = name.at(0);
    if (first >= u'A' && first <= u'Z')
        return first.unicode() - u'A';
    if (first >= u'a' && first <= u'z')
        return first.unicode() - u'a';
    return 26;
}

namespace {

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Title, First, Last and OS belong to a person; a company-only entry does not store them.
bool isPersonField(const EntryField& field) {
    const QLatin1String key(field.key);
    return key == "Title" || key == "First" || key == "Last" || key == "OS";
}

} // namespace

QString nameProblem(const QString& displayName) {
    // The name is both a key of the index and the name of the entry's section.
    const QString asKey = platform::profileNameProblem(displayName, platform::ProfileNameUse::Key);
    if (!asKey.isEmpty())
        return asKey;
    const QString asSection =
        platform::profileNameProblem(displayName, platform::ProfileNameUse::Section);
    if (!asSection.isEmpty())
        return asSection;
    // The letter file keeps its count and its name index in sections of their own; an entry
    // of either name would be written over them.
    const int position = letterPosition(displayName);
    const QString index = position < 26 ? QString(QChar(u'A' + position)) + QStringLiteral("Name")
                                        : QStringLiteral("SyName");
    if (platform::sameProfileName(displayName, QStringLiteral("Number")) ||
        platform::sameProfileName(displayName, index))
        return QStringLiteral("the letter file uses that name itself");
    return {};
}

QString fieldWithLineBreak(const Entry& entry) {
    for (const EntryField& field : entryFields) {
        const bool stored = entry.kind == EntryKind::Person || !isPersonField(field);
        if (stored && hasLineBreak(entry.*field.member))
            return QString::fromLatin1(field.key);
    }
    return {};
}

} // namespace books
