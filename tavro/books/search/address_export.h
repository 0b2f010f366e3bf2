#pragma once

// The export of the address books to a delimited text file that spreadsheets and other address
// books read: a header line of 14 column names, then one line per entry of one or both books
// (Yellow Pages first; letters A to Z, then the rest; within a letter the names sorted without
// regard to case), the values trimmed of blanks and joined by a tab or a typed separator.
//
// A value that holds the separator, a double quote or a line break is quoted (in double quotes,
// inner quotes doubled), so every line has as many columns as the header; other values are
// written as they are. The file is UTF-8 with CR LF line ends. It is written to a temporary
// file and renamed over the chosen one only when whole: a failure or a cancel keeps the old
// file. The letter files are read through a cursor of the export's own and are not changed.

#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
struct AppState;

namespace platform {
class ProfileStore;
}

namespace books {

// The 14 column names, in order.
const QStringList& exportHeader();

// A separator that cannot be used, and why, as a message for the user; empty when it can.
QString separatorProblem(const QString& separator);

// One line of the file (without its line end): the values joined by the separator, each
// quoted only when it has to be.
QString exportLine(const QStringList& values, const QString& separator);

// Why the export must not write to `path`, as a message; empty when it may. The program's own
// data files (the letter files, the planner's files and the settings files) are never
// replaced by an export.
QString exportTargetProblem(const AppState& state, const QString& path);

struct ExportRequest {
    QString path;      // the file to write
    QList<int> books;  // in order
    QString separator; // a tab, or the typed text trimmed
};

struct ExportTotals {
    int entries = 0;
};

// Writes the file. Fails, keeping the old file, when a letter file cannot be read or the file
// cannot be written; the message names the file and says why. `yield` lets the message loop
// run (by time, at most every 10 ms).
platform::Result<ExportTotals> exportBooks(platform::ProfileStore& store,
                                           const QString& programFolder,
                                           const ExportRequest& request,
                                           const std::function<void()>& yield = {},
                                           int yieldIntervalMs = 10);

// The menu item "E&xport Data": the save dialog, the questions, then the export. Refused while
// another walk over the books, or an import, runs (the job table, core/job_table.h).
struct ExportWiring {
    std::function<void(const QString&)> setStatus; // the status line
    std::function<void()> yield;                   // the message loop by default
    int yieldIntervalMs = 10;                      // how often it runs at most
    QWidget* parent = nullptr;
};

// Chooses the file to export to; an empty result is a cancel. `lastName` is the name chosen
// before (the dialog opens with it after a No to the overwrite question). The default shows
// the save dialog; tests install their own (an empty function restores it).
using ExportFileChooser = std::function<QString(QWidget* parent, const QString& lastName)>;
void setExportFileChooser(ExportFileChooser chooser);
// Asks for the separator; a null text is a cancel. The default shows the input box.
using SeparatorPrompt = std::function<QString(QWidget* parent, const QString& defaultText)>;
void setSeparatorPrompt(SeparatorPrompt prompt);

void ExportAddressBooks(AppState& state, platform::ProfileStore& store, const ExportWiring& wiring);

} // namespace books
