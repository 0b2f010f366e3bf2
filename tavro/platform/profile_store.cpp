#include "platform/profile_store.h"

#include "platform/atomic_file.h"
#include "platform/file_lookup.h"
#include "platform/text_codec.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <utility>

namespace platform {

namespace {

// A line of the file, without its line end, as a slice of the document's text buffer. `equals`
// is the position of the first '=' in a key line and -1 in every other line.
struct Line {
    quint32 offset = 0;
    quint32 length = 0;
    qint32 equals = -1;

    bool isKey() const { return equals >= 0; }
};

// Sections with more keys than this look keys up through a hash; smaller ones (an entry record
// has about fifteen) are searched in place, which is faster and saves the memory of a hash each.
constexpr qint32 kHashedSection = 24;

struct Section {
    Line header; // unused in the part before the first section header
    QList<Line> lines;
    qint32 keyCount = 0;
    QHash<QByteArray, qint32> keyIndex; // folded name -> first position; only when hashed

    bool hashed() const { return keyCount > kHashedSection; }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

QByteArrayView trimmed(QByteArrayView v) {
    qsizetype begin = 0;
    qsizetype end = v.size();
    while (begin < end && isBlank(v[begin]))
        ++begin;
    while (end > begin && isBlank(v[end - 1]))
        --end;
    return v.sliced(begin, end - begin);
}

QByteArray folded(QByteArrayView v) {
    QByteArray out(v.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < v.size(); ++i)
        out[i] = asciiLower(v[i]);
    return out;
}

bool matchesFolded(QByteArrayView name, QByteArrayView foldedName) {
    if (name.size() != foldedName.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (asciiLower(name[i]) != foldedName[i])
            return false;
    }
    return true;
}

QByteArray lookupName(const QString& name) {
    return folded(trimmed(name.toUtf8()));
}

// The name of a section header line: what stands between '[' and the first ']' (or the end of
// the line when there is none), trimmed.
QByteArrayView headerName(QByteArrayView line) {
    QByteArrayView v = trimmed(line).sliced(1);
    const qsizetype close = v.indexOf(']');
    return trimmed(close < 0 ? v : v.first(close));
}

// One pair of matching quotes, double or single, as the old calls stripped them.
QByteArrayView unquoted(QByteArrayView v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

QString shownName(const QString& name) {
    QString shown = name;
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    return shown;
}

// Why section/key/value cannot be written so that it reads back as written; empty when it can.
QString refusal(const QString& section, const QString& key, const QString& value) {
    const QString where =
        QStringLiteral("key \"%1\" in section [%2]").arg(shownName(key), shownName(section));
    if (hasLineBreak(section))
        return QStringLiteral("the section name of %1 contains a line break").arg(where);
    if (hasLineBreak(key))
        return QStringLiteral("the name of %1 contains a line break").arg(where);
    if (hasLineBreak(value))
        return QStringLiteral("the value of %1 contains a line break").arg(where);
    const QByteArray sectionName = trimmed(section.toUtf8()).toByteArray();
    const QByteArray keyName = trimmed(key.toUtf8()).toByteArray();
    if (sectionName.isEmpty())
        return QStringLiteral("the section name of %1 is empty").arg(where);
    if (sectionName.contains(']'))
        return QStringLiteral("the section name of %1 contains ']'").arg(where);
    if (keyName.isEmpty())
        return QStringLiteral("the name of %1 is empty").arg(where);
    if (keyName.contains('='))
        return QStringLiteral("the name of %1 contains '='").arg(where);
    if (keyName.startsWith(';') || keyName.startsWith('['))
        return QStringLiteral("the name of %1 starts with '%2'").arg(where, QChar(keyName[0]));
    return {};
}

} // namespace

struct IniDocument::Data {
    // The bytes (UTF-8) of every line without line ends; edited lines are appended, and the
    // buffer is compacted when the space of replaced lines grows large.
    QByteArray text;
    qsizetype liveBytes = 0;
    // [0] holds the lines before the first section header; it has no header and no name.
    QList<Section> sections{Section{}};
    QHash<QByteArray, qint32> sectionIndex; // folded name -> first section position
    bool changed = false;
    QString error;

    QByteArrayView view(const Line& line) const {
        return QByteArrayView(text.constData() + line.offset, line.length);
    }
    QByteArrayView keyName(const Line& line) const {
        return trimmed(view(line).first(line.equals));
    }
    QByteArrayView valueOf(const Line& line) const {
        return unquoted(trimmed(view(line).sliced(line.equals + 1)));
    }
    QByteArrayView sectionName(qint32 index) const {
        return headerName(view(sections.at(index).header));
    }

    qint32 findSection(const QByteArray& name) const { return sectionIndex.value(name, -1); }

    qint32 findKey(const Section& section, const QByteArray& name) const {
        if (section.hashed())
            return section.keyIndex.value(name, -1);
        for (qint32 i = 0; i < section.lines.size(); ++i) {
            const Line& line = section.lines.at(i);
            if (line.isKey() && matchesFolded(keyName(line), name))
                return i;
        }
        return -1;
    }

    void indexKeys(Section& section) const {
        section.keyIndex.clear();
        if (!section.hashed())
            return;
        section.keyIndex.reserve(section.keyCount);
        for (qint32 i = 0; i < section.lines.size(); ++i) {
            const Line& line = section.lines.at(i);
            if (!line.isKey())
                continue;
            QByteArray name = folded(keyName(line));
            if (!section.keyIndex.contains(name))
                section.keyIndex.insert(std::move(name), i);
        }
    }

    void indexSections() {
        sectionIndex.clear();
        sectionIndex.reserve(sections.size());
        for (qint32 i = 1; i < sections.size(); ++i) {
            QByteArray name = folded(sectionName(i));
            if (!sectionIndex.contains(name))
                sectionIndex.insert(std::move(name), i);
        }
    }

    Line appendLine(const QByteArray& bytes, qint32 equals) {
        Line line{quint32(text.size()), quint32(bytes.size()), equals};
        text.append(bytes);
        liveBytes += bytes.size();
        return line;
    }

    void parse(const QByteArray& utf8) {
        text = utf8;
        liveBytes = 0;
        sections = {Section{}};
        const char* base = text.constData();
        const qsizetype size = text.size();
        qsizetype pos = 0;
        while (pos < size) {
            const auto* newline =
                static_cast<const char*>(std::memchr(base + pos, '\n', size_t(size - pos)));
            const qsizetype end = newline ? newline - base : size;
            qsizetype length = end - pos;
            if (length > 0 && base[pos + length - 1] == '\r')
                --length;
            Line line{quint32(pos), quint32(length), -1};
            liveBytes += length;
            qsizetype first = 0;
            while (first < length && isBlank(base[pos + first]))
                ++first;
            const char lead = first < length ? base[pos + first] : '\0';
            if (lead == '[') {
                sections.back().lines.squeeze();
                sections.append(Section{line, {}, 0, {}});
            } else {
                if (lead != '\0' && lead != ';') {
                    const QByteArrayView v = view(line);
                    const qsizetype equals = v.indexOf('=');
                    if (equals >= 0 && !trimmed(v.first(equals)).isEmpty()) {
                        line.equals = qint32(equals);
                        ++sections.back().keyCount;
                    }
                }
                sections.back().lines.append(line);
            }
            pos = newline ? end + 1 : size;
        }
        sections.back().lines.squeeze();
        for (Section& section : sections)
            indexKeys(section);
        indexSections();
    }

    QByteArray toBytes() const {
        qsizetype lineCount = 0;
        for (const Section& section : sections)
            lineCount += section.lines.size() + 1;
        QByteArray out;
        out.reserve(liveBytes + 2 * lineCount);
        for (qint32 i = 0; i < sections.size(); ++i) {
            const Section& section = sections.at(i);
            if (i > 0)
                out.append(view(section.header)).append("\r\n");
            for (const Line& line : section.lines)
                out.append(view(line)).append("\r\n");
        }
        return out;
    }

    bool endsWithEmptyLine() const {
        const Section& last = sections.constLast();
        if (!last.lines.isEmpty())
            return trimmed(view(last.lines.constLast())).isEmpty();
        return sections.size() == 1; // an empty document counts as ending in one
    }

    // Drops the bytes of replaced and removed lines once they outweigh the live ones.
    void compactIfWasteful() {
        if (text.size() <= 2 * liveBytes + (1 << 20))
            return;
        QByteArray compact;
        compact.reserve(liveBytes);
        const auto move = [&](Line& line) {
            const quint32 offset = quint32(compact.size());
            compact.append(view(line));
            line.offset = offset;
        };
        for (qint32 i = 0; i < sections.size(); ++i) {
            Section& section = sections[i];
            if (i > 0)
                move(section.header);
            for (Line& line : section.lines)
                move(line);
        }
        text = compact;
    }
};

// What the store needs beyond the public interface: the document in its file form.
struct IniDocumentAccess {
    static IniDocument fromFile(const QByteArray& bytes) {
        IniDocument doc;
        doc.d->parse(toUtf8Text(bytes));
        return doc;
    }
    static QByteArray toFile(const IniDocument& doc) { return doc.d->toBytes(); }
    static bool changed(const IniDocument& doc) { return doc.d->changed; }
    static void markSaved(IniDocument& doc) { doc.d->changed = false; }
};

IniDocument::IniDocument() : d(std::make_unique<Data>()) {}
IniDocument::~IniDocument() = default;
IniDocument::IniDocument(const IniDocument& other) : d(std::make_unique<Data>(*other.d)) {}

IniDocument& IniDocument::operator=(const IniDocument& other) {
    if (this != &other)
        *d = *other.d;
    return *this;
}

IniDocument IniDocument::parse(const QString& text) {
    IniDocument doc;
    doc.d->parse(text.toUtf8());
    return doc;
}

QString IniDocument::serialize() const {
    return QString::fromUtf8(d->toBytes());
}

QString IniDocument::value(const QString& section, const QString& key, const QString& def) const {
    const Data& data = *d;
    const qint32 s = data.findSection(lookupName(section));
    if (s < 0)
        return def;
    const Section& found = data.sections.at(s);
    const qint32 k = data.findKey(found, lookupName(key));
    if (k < 0)
        return def;
    const QByteArrayView v = data.valueOf(found.lines.at(k));
    return QString::fromUtf8(v.data(), v.size());
}

bool IniDocument::hasKey(const QString& section, const QString& key) const {
    const Data& data = *d;
    const qint32 s = data.findSection(lookupName(section));
    return s >= 0 && data.findKey(data.sections.at(s), lookupName(key)) >= 0;
}

bool IniDocument::hasSection(const QString& section) const {
    return d->findSection(lookupName(section)) >= 0;
}

QStringList IniDocument::keys(const QString& section) const {
    const Data& data = *d;
    const qint32 s = data.findSection(lookupName(section));
    if (s < 0)
        return {};
    const Section& found = data.sections.at(s);
    QStringList names;
    names.reserve(found.keyCount);
    for (const Line& line : found.lines) {
        if (line.isKey()) {
            const QByteArrayView name = data.keyName(line);
            names.append(QString::fromUtf8(name.data(), name.size()));
        }
    }
    return names;
}

QStringList IniDocument::sections() const {
    const Data& data = *d;
    QStringList names;
    names.reserve(data.sections.size() - 1);
    for (qint32 i = 1; i < data.sections.size(); ++i) {
        const QByteArrayView name = data.sectionName(i);
        names.append(QString::fromUtf8(name.data(), name.size()));
    }
    return names;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString why = refusal(section, key, value);
    if (!why.isEmpty()) {
        if (d->error.isEmpty())
            d->error = why;
        return false;
    }
    Data& data = *d;
    const QByteArray sectionName = trimmed(section.toUtf8()).toByteArray();
    const QByteArray keyName = trimmed(key.toUtf8()).toByteArray();
    const QByteArray valueBytes = value.toUtf8();
    const qint32 s = data.findSection(folded(sectionName));

    if (s < 0) {
        if (!data.endsWithEmptyLine())
            data.sections.last().lines.append(Line{quint32(data.text.size()), 0, -1});
        Section added;
        added.header = data.appendLine('[' + sectionName + ']', -1);
        added.lines.append(data.appendLine(keyName + '=' + valueBytes, qint32(keyName.size())));
        added.keyCount = 1;
        data.sections.append(added);
        data.sectionIndex.insert(folded(sectionName), qint32(data.sections.size() - 1));
        data.changed = true;
        data.compactIfWasteful();
        return true;
    }

    const Section& found = std::as_const(data.sections).at(s);
    const QByteArray foldedKey = folded(keyName);
    const qint32 k = data.findKey(found, foldedKey);
    if (k >= 0) {
        // The key keeps the spelling it has in the file.
        const Line old = found.lines.at(k);
        const QByteArray stored = data.keyName(old).toByteArray();
        const QByteArray line = stored + '=' + valueBytes;
        if (data.view(old) == line)
            return true;
        data.liveBytes -= old.length;
        data.sections[s].lines[k] = data.appendLine(line, qint32(stored.size()));
    } else {
        // After the section's last key line; in a section without keys, before its trailing
        // empty lines.
        qint32 at = qint32(found.lines.size());
        if (found.keyCount > 0) {
            while (!found.lines.at(at - 1).isKey())
                --at;
        } else {
            while (at > 0 && trimmed(data.view(found.lines.at(at - 1))).isEmpty())
                --at;
        }
        const Line line = data.appendLine(keyName + '=' + valueBytes, qint32(keyName.size()));
        Section& target = data.sections[s];
        target.lines.insert(at, line);
        ++target.keyCount;
        if (target.keyCount == kHashedSection + 1)
            data.indexKeys(target);
        else if (target.hashed())
            target.keyIndex.insert(foldedKey, at); // keys before `at` kept their positions
    }
    data.changed = true;
    data.compactIfWasteful();
    return true;
}

void IniDocument::removeKey(const QString& section, const QString& key) {
    Data& data = *d;
    const qint32 s = data.findSection(lookupName(section));
    if (s < 0)
        return;
    const qint32 k = data.findKey(std::as_const(data.sections).at(s), lookupName(key));
    if (k < 0)
        return;
    Section& target = data.sections[s];
    data.liveBytes -= target.lines.at(k).length;
    target.lines.remove(k);
    --target.keyCount;
    data.indexKeys(target); // later positions moved, and a later duplicate may now be first
    data.changed = true;
}

void IniDocument::removeSection(const QString& section) {
    Data& data = *d;
    const qint32 s = data.findSection(lookupName(section));
    if (s < 0)
        return;
    const Section& found = std::as_const(data.sections).at(s);
    data.liveBytes -= found.header.length;
    for (const Line& line : found.lines)
        data.liveBytes -= line.length;
    data.sections.remove(s);
    data.indexSections();
    data.changed = true;
}

void IniDocument::removeSections(const QStringList& names) {
    Data& data = *d;
    QHash<QByteArray, int> wanted; // folded name -> how many of its matches go
    for (const QString& name : names)
        ++wanted[lookupName(name)];
    QList<Section> kept;
    kept.reserve(data.sections.size());
    kept.append(std::move(data.sections[0])); // the lines before the first header
    bool removed = false;
    for (qint32 i = 1; i < data.sections.size(); ++i) {
        const auto w = wanted.find(folded(data.sectionName(i)));
        if (w != wanted.end() && *w > 0) {
            --*w;
            const Section& gone = std::as_const(data.sections).at(i);
            data.liveBytes -= gone.header.length;
            for (const Line& line : gone.lines)
                data.liveBytes -= line.length;
            removed = true;
            continue;
        }
        kept.append(std::move(data.sections[i]));
    }
    data.sections = std::move(kept);
    if (!removed)
        return;
    data.indexSections();
    data.changed = true;
}

QString IniDocument::error() const {
    return d->error;
}

namespace {

struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool isFolder = false;

    bool operator==(const FileStamp&) const = default;
};

// 0 and the stamp when the file exists, else the errno of stat().
int stampOf(const QString& path, FileStamp* stamp) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno;
    stamp->size = st.st_size;
    stamp->modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp->inode = st.st_ino;
    stamp->device = st.st_dev;
    stamp->isFolder = S_ISDIR(st.st_mode);
    return 0;
}

QString quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

const IniDocument& emptyDocument() {
    static const IniDocument empty;
    return empty;
}

} // namespace

struct ProfileStore::Impl {
    struct Entry {
        IniDocument doc;
        FileStamp stamp;
    };

    // A file as found on disk now.
    struct Located {
        QString path;  // with the spelling the file has (or will have)
        QString key;   // cache key: absolute, clean
        int statError; // 0 when the file exists
        FileStamp stamp;
    };

    QHash<QString, Entry> cache;
    QString lastError;

    Located locate(const QString& given) const {
        Located at;
        at.path = given;
        at.statError = stampOf(given, &at.stamp);
        if (at.statError != 0) {
            at.path = resolvePath(given);
            if (at.path != given)
                at.statError = stampOf(at.path, &at.stamp);
        }
        at.key = QDir::cleanPath(QFileInfo(at.path).absoluteFilePath());
        return at;
    }

    // The file's content, parsed again only when the file changed on disk; nullptr (and the
    // reason in `error`) when it cannot be read. A missing file reads as empty.
    const IniDocument* load(const Located& at, QString* error) {
        if (at.statError == ENOENT || at.statError == ENOTDIR) {
            cache.remove(at.key);
            return &emptyDocument();
        }
        if (at.statError != 0) {
            *error = QStringLiteral("Cannot read %1: %2")
                         .arg(quoted(at.path), QString::fromLocal8Bit(std::strerror(at.statError)));
            return nullptr;
        }
        if (at.stamp.isFolder) {
            *error = QStringLiteral("Cannot read %1: %2")
                         .arg(quoted(at.path), QString::fromLocal8Bit(std::strerror(EISDIR)));
            return nullptr;
        }
        const auto cached = cache.constFind(at.key);
        if (cached != cache.cend() && cached->stamp == at.stamp)
            return &cached->doc;

        // Line positions are kept in 32 bits; no profile file comes near that size.
        if (at.stamp.size >= std::numeric_limits<qint32>::max()) {
            *error = QStringLiteral("Cannot read %1: the file is too large").arg(quoted(at.path));
            return nullptr;
        }
        QFile file(at.path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read %1: %2").arg(quoted(at.path), file.errorString());
            return nullptr;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            *error = QStringLiteral("Cannot read %1: %2").arg(quoted(at.path), file.errorString());
            return nullptr;
        }
        // The stamp was taken before reading: a change during the read shows at the next call.
        return &cache.insert(at.key, Entry{IniDocumentAccess::fromFile(bytes), at.stamp})->doc;
    }

    const IniDocument& read(const QString& path) {
        QString error;
        const IniDocument* doc = load(locate(path), &error);
        if (doc)
            return *doc;
        lastError = error;
        return emptyDocument();
    }

    bool update(const QString& path, const std::function<void(IniDocument&)>& edit) {
        lastError.clear();
        const Located at = locate(path);
        QString error;
        const IniDocument* current = load(at, &error);
        if (!current) {
            lastError = error;
            return false;
        }
        IniDocument copy(*current);
        edit(copy);
        if (!copy.error().isEmpty()) {
            lastError = QStringLiteral("Cannot write %1: %2.").arg(quoted(at.path), copy.error());
            return false;
        }
        if (!IniDocumentAccess::changed(copy))
            return true;

        // Through a symbolic link, the file it points to is replaced, not the link.
        QString target = at.path;
        if (at.statError == 0) {
            const QString real = QFileInfo(at.path).canonicalFilePath();
            if (!real.isEmpty())
                target = real;
        }
        if (!writeFileAtomically(target, IniDocumentAccess::toFile(copy), &error)) {
            lastError = error;
            return false;
        }
        IniDocumentAccess::markSaved(copy);
        FileStamp stamp;
        if (stampOf(at.path, &stamp) == 0)
            cache.insert(at.key, Entry{std::move(copy), stamp});
        else
            cache.remove(at.key);
        return true;
    }
};

ProfileStore& ProfileStore::instance() {
    static ProfileStore store;
    return store;
}

ProfileStore::ProfileStore() : d(std::make_unique<Impl>()) {}
ProfileStore::~ProfileStore() = default;

QString ProfileStore::readString(const QString& path, const QString& section, const QString& key,
                                 const QString& def) {
    return d->read(path).value(section, key, def);
}

QStringList ProfileStore::keys(const QString& path, const QString& section) {
    return d->read(path).keys(section);
}

QStringList ProfileStore::sections(const QString& path) {
    return d->read(path).sections();
}

bool ProfileStore::hasSection(const QString& path, const QString& section) {
    return d->read(path).hasSection(section);
}

bool ProfileStore::writeString(const QString& path, const QString& section, const QString& key,
                               const QString& value) {
    return d->update(path, [&](IniDocument& doc) { doc.setValue(section, key, value); });
}

bool ProfileStore::deleteKey(const QString& path, const QString& section, const QString& key) {
    return d->update(path, [&](IniDocument& doc) { doc.removeKey(section, key); });
}

bool ProfileStore::deleteSection(const QString& path, const QString& section) {
    return d->update(path, [&](IniDocument& doc) { doc.removeSection(section); });
}

bool ProfileStore::update(const QString& path, const std::function<void(IniDocument&)>& edit) {
    return d->update(path, edit);
}

QString ProfileStore::lastError() const {
    return d->lastError;
}

void ProfileStore::clearCache() {
    d->cache.clear();
}

} // namespace platform
