#pragma once

// The editor's document as a file: the text in the program's CR LF form, and how the file it
// came from is written (its encoding, its byte-order mark and the end of each of its lines), so
// that saving gives back a file of the same kind with every untouched byte in its place.
//
// A file of more than 40,000 bytes is refused. A file that is valid UTF-8 is read as UTF-8
// (a byte-order mark at its start is kept for the save), any other as Windows-1252 (the code
// page of the old desktop), and it is written back in that encoding; a Windows-1252 document
// that has come to hold a character the code page cannot store is written as UTF-8 instead
// (never with a "?" in its place), and the save says so.
//
// Line ends: CR LF, a lone LF and a lone CR all break a line. A line the user did not change
// keeps the end it had in the file; a line typed or changed gets the file's usual end (the
// one most of its lines have; CR LF for a new document or a file without line breaks). Each
// save adds one line break after the text, as the editor has always done.

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace books {

inline constexpr qint64 ScrivletMaxBytes = 40000;

enum class TextEncoding { Utf8, Windows1252 };
// The file's usual line end.
enum class LineEnds { CrLf, Lf, Cr };

struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds lineEnds = LineEnds::CrLf;
    bool byteOrderMark = false; // a UTF-8 file that starts with one

    friend bool operator==(const DocumentFormat&, const DocumentFormat&) = default;
};

// The end of one line of a file; None for a last line without a break.
enum class LineEnd { CrLf, Lf, Cr, None };

// The lines of a file as it was read or last written, each with its own end.
struct LineLayout {
    QStringList lines;
    QList<LineEnd> ends; // one per line

    friend bool operator==(const LineLayout&, const LineLayout&) = default;
};

struct LoadedDocument {
    QString text; // line breaks as CR LF
    DocumentFormat format;
    LineLayout layout;
};

enum class LoadProblem { None, TooLarge, Unreadable };

struct LoadResult {
    LoadProblem problem = LoadProblem::None;
    QString error; // for Unreadable: why, naming the file
    LoadedDocument document;
};

// Reads the whole file; a missing or unreadable file is Unreadable, a file over the limit
// TooLarge (nothing of it is read).
LoadResult loadDocument(const QString& path);
// The same from bytes already read.
LoadedDocument decodeDocument(const QByteArray& bytes);

struct SavedDocument {
    DocumentFormat format;      // as written: the encoding may have changed to UTF-8
    bool changedToUtf8 = false; // a character did not fit in Windows-1252
    LineLayout layout;          // the lines as written, for the next save
};

// The bytes of a document: its text and one line break, in the format's encoding. Each line
// that `original` (the file's lines as read) holds unchanged keeps its end from there; every
// other line ends in the format's usual end. A Windows-1252 text that does not fit is encoded
// as UTF-8, and `saved` says so.
QByteArray encodeDocument(const QString& text, const DocumentFormat& format,
                          SavedDocument* saved = nullptr, const LineLayout& original = {});

// Writes the document atomically: the old file stays whole when the write fails.
[[nodiscard]] platform::Result<SavedDocument> saveDocument(const QString& path, const QString& text,
                                                           const DocumentFormat& format,
                                                           const LineLayout& original = {});

// The lines of a text broken at CR LF, lone LF and lone CR, each with its end.
LineLayout splitLines(const QString& text);

// For each line of `now`, the line of `before` it is the unchanged copy of, or -1 for a line
// that is new or changed. The lines matched are a longest common run of both in order.
QList<qsizetype> matchLines(const QStringList& before, const QStringList& now);

// Line breaks at the text box's edge: the box holds LF, the document CR LF.
QString toBoxText(const QString& documentText);
QString fromBoxText(const QString& boxText);

// Windows-1252: the bytes of a text; false when a character has no place in the code page.
bool toWindows1252(const QString& text, QByteArray* bytes);

} // namespace books
