#pragma once

// The inside of IniDocument, shared by the document and the store only.

#include "platform/profile_store.h"

#include <QByteArray>

#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace platform::ini {

enum Kind : quint32 { Other = 0, Header = 1, Key = 2 };

// A line of the file: its bytes, line end included, run from its start to the first line end.
// The table of a large file holds a line in four bytes.
struct Line {
    quint32 offset : 28; // in Data::raw, or the number of the line in Data::addedLines
    quint32 kind : 2;
    quint32 cp1252 : 1; // not valid UTF-8: read as Windows-1252
    quint32 added : 1;
};
static_assert(sizeof(Line) == 4);

// A line that an edit wrote: its bytes in Data::added.
struct AddedLine {
    quint32 offset;
    quint32 size;
};

// Files the store reads are smaller than this.
inline constexpr qint64 kMaxFileSize = (qint64(1) << 28) - 1;

// Some of a line's bytes, with the line's encoding.
struct Bytes {
    const char* data;
    qsizetype size;
    bool cp1252;
};

struct Data {
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

    QByteArray raw;   // the file's bytes (of a UTF-16 file: as UTF-8)
    QByteArray added; // the bytes of lines that edits wrote
    std::vector<AddedLine> addedLines;
    std::vector<Line> lines;
    std::vector<quint32> headers; // the line of each section header, in file order
    qsizetype bomSize = 0;        // a UTF-8 byte-order mark before the first line
    Encoding encoding = Encoding::Utf8;
    QByteArray newline = "\r\n"; // what lines that edits add end with
    char eol = '\n';             // the byte that ends a line: '\r' in a file of CR-only lines
    bool readable = true;
    bool linesInOrder = true; // each line of the file follows the one before it in `lines`
    bool keepsBytes = true;   // false: writing would change bytes no edit touched
    bool changed = false;
    QString error;

    // Lookups, built at their first use: open addressing, 0 marks a free slot.
    mutable std::vector<quint32> sectionSlots; // section number + 1 (and a tag, see .cpp)
    mutable bool sectionsIndexed = false;
    mutable bool sectionTags = true;        // slots also hold a part of the name's hash
    mutable bool sectionNamesUnique = true; // as the index found them
    // Large sections: line position within the section (1 = first line after the header).
    mutable std::unordered_map<quint32, std::vector<quint32>> keySlots;
    // The last section asked for, and what was found (kNoMemo: nothing remembered).
    static constexpr qint32 kNoMemo = -2;
    mutable QString lastSectionAsked;
    mutable qint32 lastSectionFound = kNoMemo;
    // Where the last key was found in a small section (kNoSection: nowhere).
    static constexpr quint32 kNoSection = 0xFFFFFFFF;
    mutable quint32 memoSection = kNoSection;
    mutable quint32 memoLine = 0;
    bool hasDuplicateKeys = false; // two keys of one name in a section of few keys
    // Key lists sorted for readers, kept with the content they were made from.
    struct SortedKeys {
        quint32 section;
        IniDocument::KeyOrder order;
        QStringList names;
    };
    mutable std::vector<SortedKeys> sortedKeys;

    void parse(const QByteArray& bytes);
    QByteArray lineBytes() const; // the lines as they are held (a UTF-16 file's as UTF-8)
    QByteArray toBytes() const;   // the file's bytes
    // The file's bytes in order, piece by piece without joining them (lines that lie one after
    // the other in memory go out as one piece); false as soon as `out` returns false.
    bool writePieces(const std::function<bool(const char*, qsizetype)>& out) const;
    // Once the content is in the file: the content as reading that file back gives it, made
    // from what is in memory (line ends, encoding, no edits pending), not by parsing it again.
    // Returns the file's bytes (sharing the content's own, but for a UTF-16 file).
    QByteArray settle();
    // Room for `more` lines beyond the ones there are, in steps of half of them.
    void makeRoom(size_t more);

    const char* start(const Line& line) const {
        return line.added ? added.constData() + addedLines[line.offset].offset
                          : raw.constData() + line.offset;
    }
    // The end of the line, its line end included, looked for from `from` within it.
    const char* endOf(const Line& line, const char* from) const {
        if (line.added)
            return added.constData() + addedLines[line.offset].offset +
                   addedLines[line.offset].size;
        const char* end = raw.constData() + raw.size();
        const auto* nl = static_cast<const char*>(std::memchr(from, eol, size_t(end - from)));
        return nl ? nl + 1 : end;
    }
    // The same of line `i`: while no line has been taken out, a line of the file ends where the
    // next one of the file begins.
    Q_ALWAYS_INLINE const char* endAt(quint32 i, const char* from) const {
        const Line line = lines[i];
        if (!line.added && linesInOrder) {
            if (i + 1 == lines.size())
                return raw.constData() + raw.size();
            if (!lines[i + 1].added)
                return raw.constData() + lines[i + 1].offset;
        }
        return endOf(line, from);
    }
    qsizetype sizeOf(const Line& line) const {
        const char* p = start(line);
        return endOf(line, p) - p;
    }
    Bytes content(const Line& line) const; // without the line end
    Bytes contentAt(quint32 i) const;      // of line `i`
    Bytes content(const Line& line, const char* end) const;
    bool terminated(const Line& line) const;
    Bytes sectionName(quint32 s) const;
    Bytes keyName(const Line& line) const;
    Bytes keyNameAt(quint32 i) const;
    static Bytes keyName(Bytes content);
    Bytes valueOf(const Line& line) const; // trimmed and unquoted
    static QString text(const char* data, qsizetype size, bool cp1252);
    static QString text(Bytes b) { return text(b.data, b.size, b.cp1252); }
    quint32 sectionEnd(quint32 s) const {
        return s + 1 < headers.size() ? headers[s + 1] : quint32(lines.size());
    }

    // Readers ask for the fields of one entry after another: the same section many times. The
    // remembered text shares its data with the one asked, so a change to either would part them.
    qint32 findSection(const QString& asked) const {
        if (lastSectionFound != kNoMemo && asked.constData() == lastSectionAsked.constData() &&
            asked.size() == lastSectionAsked.size())
            return lastSectionFound;
        return lookUpSection(asked);
    }
    qint32 lookUpSection(const QString& asked) const;
    qint32 findKey(quint32 s, QStringView name) const; // the line, or -1
    qint32 findAsciiKey(quint32 begin, quint32 end, QStringView name, const char** equals) const;
    bool asciiKeyAt(const Line& line, QStringView name, const char** equals) const;
    bool findValue(quint32 s, const QString& name, Bytes* value) const; // trimmed and unquoted
    void indexSections() const;
    void placeSection(quint32 s) const;
    void forgetKeys(quint32 s);
    void forgetLookups(); // after lines moved

    // The text as a line of this file; false and `why` when its encoding cannot hold it.
    bool encode(const QString& text, QByteArray* out, bool* cp1252, QString* why) const;
    Line addLine(const QByteArray& bytes, const QByteArray& end, bool cp1252, Kind kind);
    bool endsWithEmptyLine() const;
};

} // namespace platform::ini
