#pragma once

// The Scrivlet editor: the document box `Text4` under its caption `Label4`, and the commands
// of its tool buttons and menu items: New, Open, View Phone Log, Save As, Print, Maximize and
// Normal size, Font, the find dialog `TextSearch`, the letters made from the selected entry,
// and the merge letters. The window places the view, hands it the two size buttons and lays it
// over the whole window while it is enlarged (enlargedChanged).
//
// No text is lost without the user's word: New asks to save a changed document, and when the
// save is cancelled or fails the text stays and New stops; the changed flag (EditorChanged) is
// cleared only when the file is really on the disk.

#include "books/printing/print_job.h"
#include "books/scrivlet/scrivlet_document.h"
#include "books/scrivlet/scrivlet_print.h"
#include "books/scrivlet/text_search.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

struct AppState;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

class ScrivletView : public QWidget {
    Q_OBJECT
public:
    struct Wiring {
        // The program's printer, the status line (Label5), the printer icon (Image8), a yield
        // point of a running job (the message loop by default), the date of the page headers.
        std::function<std::shared_ptr<platform::Printer>()> printer;
        std::function<void(const QString&)> setStatus;
        std::function<void(bool)> showPrinterIcon;
        std::function<void()> yield;
        std::function<platform::CivilDate()> today;
        // The address-book view: the selected display name (empty when none) and whether the
        // entry list is shown.
        std::function<QString()> selectedEntry;
        std::function<bool()> entryListVisible;
        // The planner view: whether its text box is shown, and its text.
        std::function<bool()> plannerTextVisible;
        std::function<QString()> plannerText;
        // The shared font dialog for a text box (the planner's and the list's font command).
        std::function<void(QWidget* target)> chooseFont;
        // The open and save dialogs: the chosen path, empty when cancelled. Real dialogs by
        // default.
        std::function<QString(QWidget* parent)> openFileName;
        std::function<QString(QWidget* parent, const QString& initial)> saveFileName;
    };

    ScrivletView(AppState& state, platform::ProfileStore& store, Wiring wiring,
                 QWidget* parent = nullptr);
    ~ScrivletView() override;

    // The document's text, line breaks as CR LF. Setting it is a change only when it differs.
    QString text() const;
    void setText(const QString& text);

    QString caption() const;
    // The path the last open or save dialog returned (or the call log's); New keeps it.
    const QString& documentPath() const { return path_; }
    const books::DocumentFormat& format() const { return format_; }
    bool isEnlarged() const { return enlarged_; }
    QPlainTextEdit* editor() const { return Text4; }
    // Image7, the handle the whole document is dragged by (onto the trash can).
    QLabel* documentHandle() const { return Image7; }
    // The find dialog while it is loaded.
    TextSearch* search() const { return search_; }

    // The open and save dialogs (tests answer them).
    void setFileDialogs(std::function<QString(QWidget*)> open,
                        std::function<QString(QWidget*, const QString&)> save);

    // TButton34 (Maximize) and TButton35 (Normal size): the view places and shows them.
    void placeSizeButtons(QToolButton* maximize, QToolButton* normal);
    // The editor's controls in the order Tab reaches them: Maximize, the text, Normal size.
    QList<QWidget*> readingOrder() const;

    // TButton11, "&New Scrivlet": false when it stopped (a save was cancelled or failed).
    bool newDocument();
    // TButton5, "&Open Text File".
    void open();
    // "&View Phone Log".
    void viewPhoneLog();
    // TButton4, "&Save As Scrivlet": true when the file was written.
    bool saveAs();
    // TButton6, "&Print Scrivlet".
    void print();
    // The document printed on another printer (the fax command's fax target); what became of
    // the job. A refusal is shown in the status line; the printer's own messages are left to
    // the caller.
    books::JobResult printOn(platform::Printer& printer);
    // TButton34, TButton35.
    void maximize();
    void normalSize();
    // TButton17, "&Choose Font- Scrivlet".
    void chooseFont();
    // TButton39, "&Search": shows TextSearch.
    void showSearch();

    // Letters from entries. TButton18: as if the view handle were dropped on the editor.
    void createBusinessLetter();
    // TButton19.
    void addFullData();
    // Drops on Text4: the entry list, the view handle, a task of the task list.
    void dropEntryList();
    void dropViewHandle();
    void dropTask(const QString& task);

    // The merge letters of one book (PrintCommands' merge hook).
    books::PrintOutcome mergePrint(int book);

    // The caption the Exit command leaves.
    void showUntitledCaption();

    // The trash can: a document without a file is emptied and counts as unchanged; one whose
    // file was deleted is emptied, keeps its path and stays changed, its caption "Scrivlet".
    void emptyUnsavedDocument();
    void emptyDeletedDocument();

signals:
    // The main window's title is to take this text.
    void titleWanted(const QString& title);
    // The editor was enlarged (true) or given its normal size again.
    void enlargedChanged(bool enlarged);

private:
    void build();
    void setCaption(const QString& caption);
    void setFinalCaption(const QString& caption);
    bool loadInto(const QString& path);
    void appendBusinessLetter();
    books::PrintEnvironment environment(platform::Printer& printer);
    books::PrintedDocument printed() const;
    void report(const books::PrintOutcome& outcome);
    void status(const QString& text);

    AppState& state_;
    platform::ProfileStore& store_;
    Wiring wiring_;
    QString path_;
    books::DocumentFormat format_;
    books::LineLayout layout_; // the file's lines as last read or written
    bool enlarged_ = false;
    QVBoxLayout* column_ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image7 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QPointer<QToolButton> TButton34;
    QPointer<QToolButton> TButton35;
    QPointer<TextSearch> search_;
};
