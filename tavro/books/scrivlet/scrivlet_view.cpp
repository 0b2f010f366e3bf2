/*
 * Holds one text document in an edit box and carries out the commands on it: new, open, save,
 * print, search, enlarge, and adding address-book entries or planner text. Text enters through
 * setText and leaves through text(), which convert between the box's form and CR LF text. A change
 * in the box sets EditorChanged in the shared state, and the commands that would replace the text
 * ask about it first. The file's format and line layout are kept from load to save, next to its
 * path. Dialogs, printer, status line and address book are reached through the wiring.
 */
#include "books/scrivlet/scrivlet_view.h"

#include "books/scrivlet/scrivlet_letters.h"
#include "books/scrivlet/scrivlet_print.h"
#include "books/scrivlet/text_search.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "core/keyboard.h"
#include "core/text_box.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/printer.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString fileFilter = QStringLiteral("Text Files (*.txt);;All Files (*)");

QString untitled() {
    return QStringLiteral("Scrivlet - Untitled");
}

} // namespace

ScrivletView::ScrivletView(AppState& state, platform::ProfileStore& store, Wiring wiring,
                           QWidget* parent)
    : QWidget(parent), state_(state), store_(store), wiring_(std::move(wiring)) {
    setObjectName(QStringLiteral("ScrivletView"));
    // These four get a default because later code uses them without a test. The other callbacks
    // may stay empty and are checked where this class calls them. The default yield handles
    // waiting events, so a click can reach the program while a job runs.
    if (!wiring_.yield)
        wiring_.yield = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    if (!wiring_.today)
        wiring_.today = [] { return platform::clock().today(); };
    if (!wiring_.openFileName) {
        wiring_.openFileName = [](QWidget* parent) {
            return QFileDialog::getOpenFileName(parent, QString(), QString(), fileFilter);
        };
    }
    if (!wiring_.saveFileName) {
        wiring_.saveFileName = [](QWidget* parent, const QString& initial) {
            QFileDialog dialog(parent, QString(), initial, fileFilter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // A name typed without an extension gets one: "note" is saved as "note.txt".
            dialog.setDefaultSuffix(QStringLiteral("txt"));
            if (!initial.isEmpty())
                dialog.selectFile(initial);
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                       ? dialog.selectedFiles().constFirst()
                       : QString();
        };
    }
    build();
}

ScrivletView::~ScrivletView() {
    // As a child the search window would be deleted by QWidget, after this class's members are
    // gone and after the older child Text4. Deleting it here ends it while the box it works on
    // still exists. When none is open the pointer is null and nothing happens.
    delete search_.data();
}

void ScrivletView::build() {
    // Enlarged, the view lies over the window: nothing under it shows through.
    setAutoFillBackground(true);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    Image7 = named<QLabel>("Image7");
    Image7->setPixmap(QIcon::fromTheme(QStringLiteral("text-x-generic")).pixmap(14, 14));
    // A desktop theme may not have the icon. The handle then shows a character instead, so there
    // is still something to take hold of.
    if (Image7->pixmap().isNull())
        Image7->setText(QStringLiteral("\u2261"));
    Image7->setToolTip(QStringLiteral("Use this as a handle for the entire document."));
    top->addWidget(Image7);
    Label4 = named<QLabel>("Label4", QStringLiteral("Scrivlet"));
    // A label paints no background of its own by default, so without this the blue would not show.
    Label4->setAutoFillBackground(true);
    QPalette captionColours = Label4->palette();
    captionColours.setColor(QPalette::Window, QColor(0, 0, 128));
    captionColours.setColor(QPalette::WindowText, Qt::white);
    Label4->setPalette(captionColours);
    top->addWidget(Label4, 1);
    column_->addLayout(top);

    Text4 = named<TextBox>("Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Fixed colours, whatever the desktop theme. The text colour is also the one printed() hands
    // to the printer, so a dark theme cannot turn the print pale.
    QPalette box = Text4->palette();
    box.setColor(QPalette::Base, Qt::white);
    box.setColor(QPalette::Text, Qt::black);
    Text4->setPalette(box);
    tabMovesFocus(Text4);
    Label4->setBuddy(Text4); // the caption names the document to a screen reader
    // This is the print font too. It is sized in points because printed() reads pointSizeF, which
    // gives -1 for a font sized in pixels.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    Text4->setFont(font);
    Text4->setMinimumSize(twips(3320), twips(1900));
    column_->addWidget(Text4, 1);
    // Every change of the text, typed or made by a command, marks the document changed.
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] { state_.EditorChanged = 1; });
}

// An empty function leaves the present dialog in place, so one can be replaced without the other
// and neither is ever unset.
void ScrivletView::setFileDialogs(std::function<QString(QWidget*)> open,
                                  std::function<QString(QWidget*, const QString&)> save) {
    if (open)
        wiring_.openFileName = std::move(open);
    if (save)
        wiring_.saveFileName = std::move(save);
}

// The two size buttons are set by placeSizeButtons, so the list is complete only after that call.
QList<QWidget*> ScrivletView::readingOrder() const {
    return {TButton34, Text4, TButton35};
}

void ScrivletView::placeSizeButtons(QToolButton* maximize, QToolButton* normal) {
    TButton34 = maximize;
    TButton35 = normal;
    if (maximize) {
        // The caption row must stay the first item of the column: it is found by its position and
        // cast without a check.
        static_cast<QHBoxLayout*>(column_->itemAt(0)->layout())->addWidget(maximize);
        // Of the two buttons, only the one that leads to the other size is visible.
        maximize->setVisible(!enlarged_);
    }
    if (normal) {
        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(normal);
        column_->addLayout(bottom);
        normal->setVisible(enlarged_);
    }
}

QString ScrivletView::text() const {
    // The raw text: no blank stands in for a no-break space; blocks end in LF.
    QString raw = Text4->document()->toRawText();
    // Qt separates the blocks of the raw text with U+2029, which has to become a line feed before
    // the text is converted to its CR LF form.
    raw.replace(QChar(QChar::ParagraphSeparator), u'\n');
    return books::fromBoxText(raw);
}

void ScrivletView::setText(const QString& text) {
    const QString box = books::toBoxText(text);
    // Both sides are compared after the same conversion. Equal text leaves the box untouched, so
    // the cursor and the undo history stay and the document is not marked as changed.
    if (books::fromBoxText(box) == this->text())
        return;
    Text4->setPlainText(box);
    // Setting the text puts the cursor at the start. Moving it to the end brings appended text,
    // such as a letter's address block, into view.
    Text4->moveCursor(QTextCursor::End);
}

QString ScrivletView::caption() const {
    return Label4->text();
}

void ScrivletView::setCaption(const QString& caption) {
    Label4->setText(caption);
}

// For captions that last. Passing ones such as "Scrivlet: Saving" go through setCaption and never
// reach the window title, which shows the document's caption only while the view is enlarged.
void ScrivletView::setFinalCaption(const QString& caption) {
    setCaption(caption);
    if (enlarged_)
        emit titleWanted(caption);
}

void ScrivletView::showUntitledCaption() {
    setCaption(untitled());
}

void ScrivletView::status(const QString& text) {
    if (wiring_.setStatus)
        wiring_.setStatus(text);
}

void ScrivletView::emptyUnsavedDocument() {
    setText(QString());
    // This has to come after the emptying, which itself marks the document as changed.
    state_.EditorChanged = 0;
}

void ScrivletView::emptyDeletedDocument() {
    setText(QString());
    setCaption(QStringLiteral("Scrivlet"));
}

// The result is false only when the user chose to save and then cancelled the dialog or the
// writing failed. Text, format and path are then as they were. The answer No goes on and gives up
// the changes.
bool ScrivletView::newDocument() {
    if (state_.EditorChanged == 1) {
        const platform::Answer answer = platform::messageBox(
            QStringLiteral("Save your Scrivlet changes?"), platform::Buttons::YesNo,
            platform::Icon::Question, QStringLiteral("Save"), this);
        // A save that did not happen keeps the text: New stops.
        if (answer == platform::Answer::Yes && !saveAs())
            return false;
        state_.EditorChanged = 0;
    }
    setText(QString());
    // A new document is written in the program's own form; the old path stays for Save As.
    format_ = books::DocumentFormat();
    layout_ = books::LineLayout();
    setFinalCaption(untitled());
    return true;
}

// The file is read completely before the box is touched, so false means that text, format and
// layout are still those of the old document. The path and the final caption are left to the
// caller, who sets them only after true.
bool ScrivletView::loadInto(const QString& path) {
    const books::LoadResult loaded = books::loadDocument(path);
    if (loaded.problem == books::LoadProblem::TooLarge) {
        platform::messageBox(QStringLiteral("The file you selected is too large."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("File Exceeded Maximum Length."), this);
        setCaption(QStringLiteral("Scrivlet"));
        return false;
    }
    if (loaded.problem == books::LoadProblem::Unreadable) {
        platform::messageBox(loaded.error, platform::Buttons::Ok, platform::Icon::Exclamation,
                             QString(), this);
        return false;
    }
    // Emptied first, so that the next call finds a difference even when the file holds the text
    // already shown. The box is then filled anew and the cursor goes to the end.
    setText(QString());
    setText(loaded.document.text);
    format_ = loaded.document.format;
    layout_ = loaded.document.layout;
    // A passing caption, replaced by the caller once the path is set.
    setCaption(QStringLiteral("Scrivlet: Loading"));
    return true;
}

void ScrivletView::open() {
    if (state_.EditorChanged == 1 &&
        platform::messageBox(QStringLiteral("Are you sure you want to open a text file? Doing so "
                                            "will clear Scrivlet's contents."),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("Open File?"), this) == platform::Answer::No)
        return;
    const QString name = wiring_.openFileName(this);
    if (name.isEmpty())
        return;
    // A refused file leaves the document as it was, its path too.
    if (!loadInto(name))
        return;
    path_ = name;
    setFinalCaption(QStringLiteral("Scrivlet - ") + QFileInfo(name).fileName());
}

void ScrivletView::viewPhoneLog() {
    if (state_.EditorChanged == 1 &&
        platform::messageBox(QStringLiteral("Are you sure you wish to view/annotate the phone "
                                            "log? Doing so will clear Scrivlet's contents."),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("View Phone Log?"), this) == platform::Answer::No)
        return;
    const QString log = state_.folders.programFile(QStringLiteral("PHONELOG.TXT"));
    // A log that is not there yet is created empty, so that loading it does not end in an error
    // message. If it cannot be created, the current document stays.
    if (!QFileInfo::exists(log)) {
        QString error;
        if (!platform::writeFileAtomically(log, QByteArray(), &error)) {
            platform::messageBox(error, platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QString(), this);
            return;
        }
    }
    if (!loadInto(log))
        return;
    // From here on the log is the document's path, so Save As proposes it and a note added to it
    // goes back to the same file.
    path_ = log;
    setFinalCaption(QStringLiteral("Scrivlet - ") + QStringLiteral("PHONELOG.TXT"));
}

bool ScrivletView::saveAs() {
    const QString name = wiring_.saveFileName(this, path_);
    // A cancelled dialog saves nothing, so the text is still unsaved.
    if (name.isEmpty())
        return false;
    // Kept because the caption changes to the saving one before the result is known, and a failure
    // has to bring the old one back.
    const QString before = caption();
    setCaption(QStringLiteral("Scrivlet: Saving"));
    status(QStringLiteral("Saving "));
    // The lines the user left alone keep their ends, into whichever file it goes.
    const platform::Result<books::SavedDocument> saved =
        books::saveDocument(name, text(), format_, layout_);
    if (!saved) {
        // Nothing is being saved any more: the status line rests, the caption is as it was.
        setCaption(before);
        status(QStringLiteral("Tavelin"));
        platform::messageBox(QStringLiteral("The Scrivlet document was not saved.\r") +
                                 saved.error(),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
        return false;
    }
    // The record of the document changes only after the file is written. After a failure the text
    // still counts as unsaved and keeps its old path.
    state_.EditorChanged = 0;
    path_ = name;
    // What was really written may differ from what was asked for, as when the encoding changed to
    // UTF-8. Taking it over makes the next save match the file on disk.
    format_ = saved->format;
    layout_ = saved->layout;
    setFinalCaption(QStringLiteral("Scrivlet - ") + QFileInfo(name).fileName());
    if (saved->changedToUtf8) {
        platform::messageBox(
            QStringLiteral("The document holds characters that its file's encoding "
                           "(Windows-1252) cannot store, so it was saved as UTF-8."),
            platform::Buttons::Ok, platform::Icon::Information, QString(), this);
    }
    return true;
}

// The date is asked for once, here, so all pages of a job carry the same one even if it runs past
// midnight. The printer has to live longer than the environment made from it.
books::PrintEnvironment ScrivletView::environment(platform::Printer& printer) {
    return books::PrintEnvironment{
        state_,        store_,         printer, wiring_.setStatus, wiring_.showPrinterIcon,
        wiring_.yield, wiring_.today()};
}

// A copy taken when the job starts. Jobs yield to other events while they print, and typing in the
// box meanwhile does not alter the text being printed.
books::PrintedDocument ScrivletView::printed() const {
    books::PrintedDocument doc;
    doc.text = text();
    doc.fontName = Text4->font().family();
    doc.fontSize = Text4->font().pointSizeF();
    doc.colour = Text4->palette().color(QPalette::Text);
    doc.path = path_;
    return doc;
}

// A refusal goes to the status line alone. Anything else speaks only if the job left messages,
// which are shown together in one box, so a run without any ends silently.
void ScrivletView::report(const books::PrintOutcome& outcome) {
    if (outcome.result == books::JobResult::Refused) {
        status(books::refusalText());
        return;
    }
    if (outcome.messages.isEmpty())
        return;
    platform::messageBox(outcome.messages.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                         outcome.result == books::JobResult::Failed ? platform::Icon::Exclamation
                                                                    : platform::Icon::Information,
                         QString(), this);
}

void ScrivletView::print() {
    if (!wiring_.printer)
        return;
    // Held in a local variable so the printer stays alive until the job that refers to it is over.
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env = environment(*printer);
    report(books::PrintDocument(env, printed()));
}

// Leaves the outcome to the caller: the job's messages are not shown here, and a refusal still
// reaches the status line.
books::JobResult ScrivletView::printOn(platform::Printer& printer) {
    books::PrintEnvironment env = environment(printer);
    const books::PrintOutcome outcome = books::PrintDocument(env, printed());
    if (outcome.result == books::JobResult::Refused)
        status(books::refusalText());
    return outcome.result;
}

books::PrintOutcome ScrivletView::mergePrint(int book) {
    // Without a printer nothing is run or reported, and the caller gets a default outcome.
    if (!wiring_.printer)
        return {};
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env = environment(*printer);
    // The hourglass for the whole run.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const books::PrintOutcome outcome = books::PrintMergeLetters(env, book, printed());
    // Qt stacks override cursors, so each one set needs exactly one restore. It comes before the
    // report, so the message box does not appear under an hourglass.
    QGuiApplication::restoreOverrideCursor();
    report(outcome);
    return outcome;
}

void ScrivletView::maximize() {
    if (TButton34)
        TButton34->hide();
    // Set before the signals go out, so that code they reach which changes the caption already
    // finds the view enlarged and passes the title on.
    enlarged_ = true;
    emit enlargedChanged(true);
    emit titleWanted(caption());
    if (TButton35)
        TButton35->show();
}

void ScrivletView::normalSize() {
    if (TButton35)
        TButton35->hide();
    // The empty title goes out in place of the caption. Once the flag below is off, later captions
    // stay inside the view.
    emit titleWanted(QString());
    enlarged_ = false;
    emit enlargedChanged(false);
    if (TButton34)
        TButton34->show();
}

// The chooser is given the box itself. printed() reads the font from there, so a font set on it is
// also the one that prints.
void ScrivletView::chooseFont() {
    if (wiring_.chooseFont)
        wiring_.chooseFont(Text4);
}

void ScrivletView::showSearch() {
    // Empty on first use and again after the window was unloaded. Otherwise the same window is
    // brought back to the front.
    if (!search_) {
        search_ = new TextSearch(Text4, this);
        // With a parent it would be drawn inside the view. The flag makes it a window of its own,
        // and it is set before show() because changing window flags hides a widget.
        search_->setWindowFlag(Qt::Window);
        // "&Cancel" unloads it: the next opening starts afresh.
        connect(search_, &TextSearch::unloaded, this, [this] { search_ = nullptr; });
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
}

void ScrivletView::appendBusinessLetter() {
    const QString name = wiring_.selectedEntry ? wiring_.selectedEntry() : QString();
    // The marker as default lets the letter tell an absent key from an empty one. With no entry
    // selected the name is empty, every field reads as missing, and what is added is little more
    // than the salutation.
    const books::LetterFields fields =
        books::readLetterFields(store_, state_.LetterFilePath, name, QString(books::MissingMarker));
    const books::LetterSettings settings = books::readLetterSettings(store_, state_.settingsFile());
    setText(books::appendBusinessLetter(text(), fields, settings));
}

void ScrivletView::dropEntryList() {
    appendBusinessLetter();
}

void ScrivletView::dropViewHandle() {
    // The handle stands for the selected entry in the address book, for the day's page in the
    // planner.
    if (wiring_.entryListVisible && wiring_.entryListVisible()) {
        appendBusinessLetter();
        return;
    }
    if (wiring_.plannerTextVisible && wiring_.plannerTextVisible() && wiring_.plannerText) {
        // Converted there and back, so the planner's line ends take the same form as the
        // document's before the two are joined.
        const QString planner = books::fromBoxText(books::toBoxText(wiring_.plannerText()));
        const QString current = text();
        // The break is needed only between two texts. An empty document starts with the planner's
        // first line, not with a blank one.
        setText(current.isEmpty() ? planner : current + QStringLiteral("\r\n") + planner);
    }
}

void ScrivletView::dropTask(const QString& task) {
    // The break is added in every case, so in an empty document the task stands on the second
    // line.
    setText(text() + QStringLiteral("\r\n") + task);
}

void ScrivletView::createBusinessLetter() {
    // The command takes the same path as a dropped handle, so it too goes by what is visible: the
    // entry's letter in the address book, the day's page in the planner.
    dropViewHandle();
}

void ScrivletView::addFullData() {
    if (!wiring_.entryListVisible || !wiring_.entryListVisible())
        return;
    const QString name = wiring_.selectedEntry ? wiring_.selectedEntry() : QString();
    // Absent keys read as empty here, unlike for the business letter, because this text leaves out
    // whatever is empty.
    const books::LetterFields fields =
        books::readLetterFields(store_, state_.LetterFilePath, name, QString());
    const QString data =
        books::fullDataText(fields, books::readLetterSettings(store_, state_.settingsFile()));
    // The data follows the last character directly, with no break put between. When there is none,
    // the document is left alone and not marked as changed.
    if (!data.isEmpty())
        setText(text() + data);
}
