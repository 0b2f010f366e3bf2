#pragma once

// The editor's two print jobs, in the print job frame: the document with a header line on
// every page, and the merge letters (the document once per entry of a book, each letter after
// the entry's address block, no header).
//
// A page takes the longest piece of the text from where the last one ended that the page rule
// allows: at least the page's share of the text (its length over the page count plus one), and
// no more than the first length whose printed height reaches the page's height (9 inches for
// the document, 9.5 for a letter). The piece is found by a binary search on its height, which
// grows with its length; a piece that ends on a carriage return leaves the line feed after it
// out of the next piece. No character of the text is dropped, and text the page count did not
// foresee still prints after the last piece.

#include "books/printing/print_job.h"

#include <QColor>
#include <QString>

#include <functional>

namespace books {

// What is printed and in which font: the editor's text (CR LF), its font and text colour, and
// the document path (the header's name and the status text).
struct PrintedDocument {
    QString text;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    QColor colour = Qt::black;
    QString path;
};

// The length of the piece of `text` that starts at `start` (1-based), by the page rule above:
// `fits(n)` is true while the first n characters from `start` stay below the page's height.
// Never more than is left of the text.
int pagePiece(const QString& text, int start, int guess,
              const std::function<bool(int length)>& fits);

// Prints the document; the header reads the path in capitals ("UNTITLED" without one), the
// date, and "Page # n of m".
PrintOutcome PrintDocument(PrintEnvironment& env, const PrintedDocument& doc);

// Prints one letter per entry of `book` (1 Yellow Pages, 2 White Pages): the letter files in
// the order A to Z, then the rest, every name of a file's index (whatever its stored count
// says), sorted. All letters of one run are one printed document, each starting on a new sheet;
// a cancel passes over the names that are left.
PrintOutcome PrintMergeLetters(PrintEnvironment& env, int book, const PrintedDocument& doc);

} // namespace books
