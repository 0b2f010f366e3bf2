/*
 * Writes one or both address books to a delimited text file. ExportAddressBooks leads the user
 * through the questions: it asks the job table for leave, then asks for a target file, the books
 * and a separator, and starts the job only when all are known. exportBooks does the work without
 * dialogs, walking the books with a cursor, building the whole text in memory and writing it in
 * one step at the end. Two replaceable functions, one for the file and one for the separator, can
 * take the place of the dialogs and must be set before the export asks its questions.
 */
#include "books/search/address_export.h"

#include "books/entries/book_walk.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "core/sort_utilities.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/vb_strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

namespace books {

namespace {

// The entry keys in the order of the columns.
const char* const columnKeys[] = {"Title",   "First", "Last", "OS",  "Company", "Street", "Street2",
                                  "Country", "Phone", "Work", "Fax", "Note",    "Class",  "PSal"};

// Quotes a value only when a separator, a quote or a line break in it would be misread as the end
// of the value. With a comma as separator, 5" pipe, steel becomes "5"" pipe, steel".
QString quotedIfNeeded(const QString& value, const QString& separator) {
    const bool needsQuotes = value.contains(separator) || value.contains(u'"') ||
                             value.contains(u'\r') || value.contains(u'\n');
    if (!needsQuotes)
        return value;
    QString inner = value;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Holds the one chooser in a function-local static and returns it by reference, so
// setExportFileChooser replaces what chooseFile uses. While it is empty, chooseFile shows the file
// dialog.
ExportFileChooser& fileChooser() {
    static ExportFileChooser chooser;
    return chooser;
}

SeparatorPrompt& separatorPrompt() {
    static SeparatorPrompt prompt;
    return prompt;
}

// An empty result means a cancel, which ends the export. lastName is the earlier choice, offered
// again after a refusal.
QString chooseFile(QWidget* parent, const QString& lastName) {
    if (fileChooser())
        return fileChooser()(parent, lastName);
    QFileDialog dialog(parent, QStringLiteral("Save Exported Database as:"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Text File (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (!lastName.isEmpty())
        dialog.selectFile(lastName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString askSeparator(QWidget* parent, const QString& defaultText) {
    if (separatorPrompt())
        return separatorPrompt()(parent, defaultText);
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, QStringLiteral("Character"),
        QStringLiteral("Please enter the separating character in the box below. This character "
                       "will be used inbetween entries in a database."),
        QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

platform::Answer ask(const QString& text, const QString& title, QWidget* parent) {
    return platform::messageBox(text, platform::Buttons::YesNo, platform::Icon::Question, title,
                                parent);
}

} // namespace

// The texts match columnKeys by position, fourteen in each, so a column must be added or moved in
// both. "Title" stands twice, first for the key Title and then for OS.
const QStringList& exportHeader() {
    static const QStringList header = {QStringLiteral("Title"),
                                       QStringLiteral("First Name"),
                                       QStringLiteral("Last Name"),
                                       QStringLiteral("Title"),
                                       QStringLiteral("Company Name"),
                                       QStringLiteral("Street Address"),
                                       QStringLiteral("City, State, Postal Code"),
                                       QStringLiteral("Country"),
                                       QStringLiteral("Phone Number"),
                                       QStringLiteral("Work Number"),
                                       QStringLiteral("Fax Number"),
                                       QStringLiteral("Note"),
                                       QStringLiteral("Class"),
                                       QStringLiteral("Salutation")};
    return header;
}

// Returns an empty string when the separator can be used, otherwise the sentence to show. A
// separator may be longer than one character. exportBooks checks again, so a caller that skips the
// dialogs meets the same rules.
QString separatorProblem(const QString& separator) {
    if (separator.isEmpty())
        return QStringLiteral("The separator is empty.");
    if (separator.contains(u'"'))
        return QStringLiteral("The separator cannot hold a double quote (\"): it marks the "
                              "values that hold the separator. Please choose another one.");
    if (separator.contains(u'\r') || separator.contains(u'\n'))
        return QStringLiteral("The separator cannot hold a line break.");
    return {};
}

// Judges by folder and name together: a .dat file in some other folder is accepted, as is
// letter.txt in the program folder.
QString exportTargetProblem(const AppState& state, const QString& path) {
    const QFileInfo target(path);
    // An unset folder matches nothing. Both paths are made absolute and cleaned before comparing,
    // so a relative path or a trailing slash makes no difference.
    const auto inFolder = [&](const QString& folder) {
        return !folder.isEmpty() && QDir::cleanPath(target.absolutePath()) ==
                                        QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    };
    const QString suffix = target.suffix().toUpper();
    const QString name = target.fileName().toUpper();
    const bool dataFile =
        (inFolder(state.folders.program) && (suffix == u"DAT" || suffix == u"DAB")) ||
        (inFolder(state.folders.windows) && (name == u"ZEMI.INI" || name == u"WIN.INI"));
    if (!dataFile)
        return {};
    return QStringLiteral("\"%1\" is one of Tavelin's own data files; an export must not "
                          "replace it. Please choose another file.")
        .arg(QDir::toNativeSeparators(path));
}

QString exportLine(const QStringList& values, const QString& separator) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += separator;
        line += quotedIfNeeded(values.at(i), separator);
    }
    return line;
}

// Nothing is written until the walk has ended, so an error on the way leaves an existing target as
// it was.
platform::Result<ExportTotals>
exportBooks(platform::ProfileStore& store, const QString& programFolder,
            const ExportRequest& request, const std::function<void()>& yield, int yieldIntervalMs) {
    if (const QString problem = separatorProblem(request.separator); !problem.isEmpty())
        return platform::Result<ExportTotals>::failure(problem);
    const QString newLine = QStringLiteral("\r\n");
    QString text = platform::Trim(exportLine(exportHeader(), request.separator)) + newLine;
    ExportTotals totals;
    WalkPace pace(yield, yieldIntervalMs);
    LetterFileCursor cursor(store, programFolder, request.books);
    QStringList values;
    while (cursor.next()) {
        // An error reported for one book ends the whole export; carrying on would give a file with
        // entries missing.
        if (!cursor.error().isEmpty())
            return platform::Result<ExportTotals>::failure(
                QStringLiteral("The address books were not exported: %1").arg(cursor.error()));
        QStringList names = cursor.names();
        // The bounds are the first and last index, so three names are sorted from 0 to 2. Each
        // book is sorted by itself, not merged with the other.
        core::SortStrings(names, 0, int(names.size()) - 1,
                          core::SortAscending + core::SortIgnoreCase);
        for (const QString& name : names) {
            values.clear();
            const LetterFileCursor::Record record = cursor.record(name);
            // Values are trimmed before quoting, so blanks around a field are dropped and a field
            // of blanks becomes an empty column.
            for (const char* key : columnKeys)
                values.append(
                    platform::Trim(LetterFileCursor::recordField(record, QLatin1StringView(key))));
            text += exportLine(values, request.separator) + newLine;
            ++totals.entries;
            pace.step();
        }
    }
    QString error;
    if (!platform::writeFileAtomically(request.path, text.toUtf8(), &error))
        return platform::Result<ExportTotals>::failure(
            QStringLiteral("The address books were not exported: %1").arg(error));
    return totals;
}

void setExportFileChooser(ExportFileChooser chooser) {
    fileChooser() = std::move(chooser);
}

void setSeparatorPrompt(SeparatorPrompt prompt) {
    separatorPrompt() = std::move(prompt);
}

void ExportAddressBooks(AppState& state, platform::ProfileStore& store,
                        const ExportWiring& wiring) {
    const auto setStatus = [&](const QString& text) {
        if (wiring.setStatus)
            wiring.setStatus(text);
    };
    // Asked before the first question, so the user is not led through the dialogs for an export
    // that would be refused. Nothing is started yet; start() below decides again.
    if (const core::Answer answer = core::jobs().ask(core::Job::ExportWalk); !answer.allowed()) {
        setStatus(answer.text);
        return;
    }
    QWidget* parent = wiring.parent;
    QString path;
    for (;;) {
        // The last path goes back in as the suggestion, so a refused file or a No to overwriting
        // brings the dialog up with it again.
        path = chooseFile(parent, path);
        if (path.isEmpty())
            return;
        if (const QString problem = exportTargetProblem(state, path); !problem.isEmpty()) {
            platform::messageBox(problem, platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QStringLiteral("Export"), parent);
            continue;
        }
        if (!QFileInfo::exists(path))
            break;
        // The old file stays until the new one is whole.
        if (ask(QStringLiteral("Are you sure you want to overwrite existing file?"),
                QStringLiteral("File Exists"), parent) == platform::Answer::Yes)
            break;
    }

    ExportRequest request;
    request.path = path;
    // Any value other than WhitePages counts as YellowPages, so the request names a book in either
    // case.
    const int current = state.CurrentBook == WhitePages ? WhitePages : YellowPages;
    request.books =
        ask(QStringLiteral("Export Both Address Books? Choosing No will export the current "
                           "address book."),
            QStringLiteral("Export Addressbook"), parent) == platform::Answer::Yes
            ? QList<int>{YellowPages, WhitePages}
            : QList<int>{current};
    if (ask(QStringLiteral("Export the text as standard tab-delimited? Choosing No prompts you "
                           "for the separating character."),
            QStringLiteral("Export"), parent) == platform::Answer::Yes) {
        request.separator = QStringLiteral("\t");
    } else {
        QString typed = QStringLiteral(",");
        for (;;) {
            typed = askSeparator(parent, typed);
            // Blanks around the entry are dropped, so ", " exports with a plain comma, while typed
            // keeps the user's own entry for the next prompt.
            request.separator = platform::Trim(typed);
            if (request.separator.isEmpty())
                return; // a cancel, or nothing typed: nothing is written
            const QString problem = separatorProblem(request.separator);
            if (problem.isEmpty())
                break;
            platform::messageBox(problem, platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QStringLiteral("Character"), parent);
        }
    }

    // Started only after the questions, so the job is not held while dialogs wait for an answer.
    const core::JobHandle walk =
        core::jobs().start(core::Job::ExportWalk, QStringLiteral("the export"));
    if (!walk) { // a walk began while the questions were open
        setStatus(walk.refusal());
        return;
    }
    setStatus(QStringLiteral("Exporting..."));
    // Without a yield from the caller, pending events are processed during the walk, so the window
    // can repaint and other commands can run while the job is under way.
    const auto yield = wiring.yield ? wiring.yield : [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    const platform::Result<ExportTotals> exported =
        exportBooks(store, state.folders.program, request, yield, wiring.yieldIntervalMs);
    // Set before the result is looked at, so neither success nor failure leaves "Exporting..."
    // standing.
    setStatus(QStringLiteral("Tavelin"));
    if (!exported)
        platform::messageBox(exported.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("Export"), parent);
}

} // namespace books
