#pragma once

// The editor's document as a file: the text in the program's CR LF form, and how the file it
// came from is written (its encoding and its line ends), so that saving gives back a file of
// the same kind.
//
// A file of more than 40,000 bytes is refused. A file that is valid UTF-8 is read as UTF-8,
// any other as Windows-1252 (the code page of the old desktop), and it is written back in that
// encoding; a Windows-1252 document that has come to hold a character the code page cannot
// store is written as UTF-8 instead (never with a "?" in its place), and the save says so. A
// file whose lines end in a bare LF keeps LF; every other file is written with CR LF. Each
// save adds one line break after the text, as the editor has always done.

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace books {

inline constexpr qint64 ScrivletMaxBytes = 40000;

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnds { CrLf, Lf };

struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds lineEnds = LineEnds::CrLf;

    friend bool operator==(const DocumentFormat&, const DocumentFormat&) = default;
};

struct LoadedDocument {
    QString text; // line breaks as CR LF
    DocumentFormat format;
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
};

// The bytes of a document: its text and one line break, in the format's encoding and line
// ends (a Windows-1252 text that does not fit is encoded as UTF-8, and `saved` says so).
QByteArray encodeDocument(const QString& text, const DocumentFormat& format,
                          SavedDocument* saved = nullptr);

// Writes the document atomically: the old file stays whole when the write fails.
[[nodiscard]] platform::Result<SavedDocument> saveDocument(const QString& path, const QString& text,
                                                           const DocumentFormat& format);

// Line breaks at the text box's edge: the box holds LF, the document CR LF.
QString toBoxText(const QString& documentText);
QString fromBoxText(const QString& boxText);

// Windows-1252: the bytes of a text; false when a character has no place in the code page.
bool toWindows1252(const QString& text, QByteArray* bytes);

} // namespace books
