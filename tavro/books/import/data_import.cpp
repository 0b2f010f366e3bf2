/*
 * Runs an import as a chain of numbered steps. openImportWizard() replaces an idle wizard and lets
 * load() choose the source; then double-clicks on List1 raise ImportStep, and doStep() stores the
 * answer in mapping_ and asks the next question. At step 17 startImport() becomes available and
 * hands the mapping to the books functions, whose progress calls keep the window alive until
 * finish() reports the totals. Text and database sources share doStep() but differ in how step 1
 * works and where the None line stands. running_ and readingDatabase() decide whether a click, a
 * close or a second opening is accepted.
 */
#include "books/import/data_import.h"

#include "core/design_face.h"

#include "books/entries/letter_file.h"
#include "books/import/import_source.h"
#include "core/app_state.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

using books::ImportField;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

const QString designQuestion = QStringLiteral("Which field represents the title (i.e. Mr.) field?");
const QString noneLine = QStringLiteral("None");
const QString errorTitle = QStringLiteral("Error");
constexpr int lastStep = 17;

// Shared by all wizards and kept until it is set again, so whatever a chooser captures must
// outlive its use here. Empty means the file dialog.
ImportWizard::FileChooser fileChooser;

QString chooseFile(QWidget* parent) {
    if (fileChooser)
        return fileChooser(parent);
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Please select a file for import:"), QDir::homePath(),
        QStringLiteral("Access Databse Files (*.MDB *.mdb);;Text Files (*.TXT *.CSV *.PRN *.DTA "
                       "*.DLM *.txt *.csv *.prn *.dta *.dlm)"));
}

// What each step asks, and whether the list offers "None" for it.
struct Question {
    const char* words;
    bool none;
};

// Words and None flag for the question shown at a step. Only step 7 depends on addressSplit: one
// question for the city alone, or one for city, state and zip code together. Steps 8 and 9 are
// reached only with a split address, because doStep() jumps from 8 to 10 otherwise. The default
// branch serves step 16.
Question questionOf(int step, bool addressSplit) {
    switch (step) {
    case 1:
        return {"title field, for example, Mr.", true};
    case 2:
        return {"first name field, for example, Bill", false};
    case 3:
        return {"last name field, for example, Smith", false};
    case 4:
        return {"occupation status/title field, for example, CEO", true};
    case 5:
        return {"company name field, for example, Bill Smith, Inc.", false};
    case 6:
        return {"street address field, for example, One Microsoft Way", true};
    case 7:
        return addressSplit ? Question{"city field, for example, Chicago", true}
                            : Question{"city, state, and zipcode field, for example, Chicago, "
                                       "Illinois 90210",
                                       true};
    case 8:
        return {"state field, for example, Illinois", true};
    case 9:
        return {"zip code field, for example, 90210", true};
    case 10:
        return {"country field, for example, United States of America", true};
    case 11:
        return {"home/primary phone number field, for example, (432)123-4567", true};
    case 12:
        return {"work/pager phone number field, for example, 1-800-555-5555", true};
    case 13:
        return {"fax number field, for example, (432)444-5454", true};
    case 14:
        return {"note/memo field, for example, Spoke to him on the 21st.", true};
    case 15:
        return {"salutation/greeting field, for example, Dear John,", true};
    default:
        return {"class field, for example, Business", true};
    }
}

// The entry field that the answer leading to a step (2 to 17) names.
ImportField answeredBy(int step, bool addressSplit) {
    // The table is ordered like the questions. The step has already been raised when this is
    // called, so the index is step - 2: step 2 gives fields[0], Title, and step 17 gives
    // fields[15], Class. A step below 2 would read before the array.
    static const ImportField fields[] = {
        ImportField::Title,   ImportField::First,   ImportField::Last,  ImportField::OS,
        ImportField::Company, ImportField::Street,  ImportField::City,  ImportField::State,
        ImportField::Zip,     ImportField::Country, ImportField::Phone, ImportField::Work,
        ImportField::Fax,     ImportField::Note,    ImportField::PSal,  ImportField::Class};
    // With an unsplit address the answer to question 7 covers city, state and zip code at once and
    // goes to Street2, so City keeps no column.
    if (step == 8 && !addressSplit)
        return ImportField::Street2;
    return fields[step - 2];
}

QPointer<ImportWizard> openWizard;

} // namespace

void ImportWizard::setFileChooser(FileChooser chooser) {
    fileChooser = std::move(chooser);
}

// Builds the whole window at once but shows it by phase: bar, totals and problem list stay hidden
// until the import, and Command2 stays disabled until step 17. The object names are how the tests
// find the widgets.
ImportWizard::ImportWizard(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), store_(store) {
    setObjectName(QStringLiteral("DataImport"));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);

    Label2 = new QLabel(designQuestion);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setMinimumHeight(40);
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Choices"));
    Option1 = new QRadioButton(QStringLiteral("Import to Yellow Pages"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Import to White Pages"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    Command2 = new QPushButton(QStringLiteral("&Import!"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("&Cancel"));
    Command1->setObjectName(QStringLiteral("Command1"));
    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    totalsLabel_ = new QLabel;
    totalsLabel_->setObjectName(QStringLiteral("totalsLabel"));
    totalsLabel_->hide();
    problemList_ = new QPlainTextEdit;
    problemList_->setObjectName(QStringLiteral("problemList"));
    problemList_->setAccessibleName(QStringLiteral("Problems"));
    problemList_->setReadOnly(true);
    problemList_->hide();

    auto* options = new QVBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(options);
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(List1, 1);
    layout->addWidget(progressBar_);
    layout->addWidget(totalsLabel_);
    layout->addWidget(problemList_, 1);
    layout->addLayout(buttons);
    resize(430, 330);

    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        List1->setCurrentItem(item);
        doubleClickList();
    });
    connect(Command2, &QPushButton::clicked, this, &ImportWizard::startImport);
    connect(Command1, &QPushButton::clicked, this, &ImportWizard::cancel);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (Command1->isEnabled())
            Command1->click();
    });
}

ImportWizard::~ImportWizard() = default;

ImportWizard* ImportWizard::open(AppState& state, platform::ProfileStore& store, QWidget* parent) {
    auto* wizard = new ImportWizard(state, store, parent);
    // Known as the open wizard while it loads: the menu item brings it to the front meanwhile.
    openWizard = wizard;
    // A wizard that failed to load is deleted here directly. If its window was closed during the
    // reading, a deferred deletion is already waiting; the destructor removes that too.
    if (!wizard->load()) {
        delete wizard;
        return nullptr;
    }
    wizard->show();
    return wizard;
}

QString ImportWizard::question() const {
    return Label2->text();
}

QStringList ImportWizard::listLines() const {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines.append(List1->item(i)->text());
    return lines;
}

bool ImportWizard::importEnabled() const {
    // Both tests are needed: startImport() hides Command2 in either case but disables it only for
    // a text source.
    return Command2->isEnabled() && !Command2->isHidden();
}

int ImportWizard::targetBook() const {
    return Option2->isChecked() ? books::WhitePages : books::YellowPages;
}

void ImportWizard::setTargetBook(int book) {
    (book == books::WhitePages ? Option2 : Option1)->setChecked(true);
}

// The load at step 0: the source file, then its tables or its field names.
bool ImportWizard::load() {
    Option1->setChecked(true);
    {
        // The wizard deletes itself on close: not while its file dialog is open.
        const platform::CloseHold hold;
        path_ = chooseFile(parentWidget());
    }
    if (path_.isEmpty())
        return false;
    if (books::isTextSourcePath(path_)) {
        const Answer tab = platform::messageBox(
            QStringLiteral("Is this text file tab-delimited? Choosing No indicates that the "
                           "file is comma-delimited (CSV)."),
            Buttons::YesNo, Icon::Question, QStringLiteral("Tab or Comma Delimited?"),
            parentWidget());
        ImportSeparator = tab == Answer::Yes ? '\t' : ',';
        ImportFromText = true;
        if (!ReadTextFieldNames())
            return false;
        showLines(fields_, true);
        return true;
    }
    return loadDatabase();
}

bool ImportWizard::loadDatabase() {
    database_ = std::make_unique<books::MdbDatabase>(path_);
    // The wizard shows while the database is read, so that its Cancel can end the reading.
    Label2->setText(QStringLiteral("Reading the database..."));
    List1->clear();
    List1->setEnabled(false);
    show();
    // load() waits with the message loop running, so Cancel can arrive inside this call.
    // cancelled() is tested before the status: a reading that the user ended must not bring up an
    // error.
    const platform::Status loaded = database_->load();
    if (database_->cancelled())
        return false;
    List1->setEnabled(true);
    if (!loaded) {
        notImportable(loaded.error());
        return false;
    }
    const QStringList tables = database_->tables();
    if (tables.isEmpty()) {
        notImportable(QStringLiteral("The database holds no table to import from."));
        return false;
    }
    Label2->setText(QStringLiteral("Import from which table?"));
    List1->addItems(tables);
    return true;
}

bool ImportWizard::readingDatabase() const {
    return database_ && database_->busy();
}

void ImportWizard::notImportable(const QString& why) {
    QString text = QStringLiteral("File not importable.");
    if (!why.isEmpty())
        text += QStringLiteral("\r\r") + why;
    platform::messageBox(text, Buttons::Ok, Icon::Exclamation, errorTitle, parentWidget());
}

// Reads the field names from the first line again (the file may have changed meanwhile).
bool ImportWizard::ReadTextFieldNames() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ImportFromText = true;
    const auto names = books::ReadTextFieldNames(path_, ImportSeparator);
    if (!names) {
        platform::messageBox(names.error(), Buttons::Ok, Icon::Exclamation, errorTitle,
                             parentWidget());
        return false;
    }
    // One name usually means that the separator does not occur in the first line, as when Last,
    // First and Phone are divided by tabs but read with commas.
    if (names->size() < 2) {
        notImportable();
        return false;
    }
    fields_ = *names;
    return true;
}

void ImportWizard::showLines(const QStringList& fields, bool withNone) {
    List1->clear();
    // None stands first for a database and last for a text file. doubleClickList() depends on the
    // second: it takes a row at or past the field count as None.
    if (withNone && !ImportFromText)
        List1->addItem(noneLine);
    List1->addItems(fields);
    if (withNone && ImportFromText)
        List1->addItem(noneLine);
}

void ImportWizard::setQuestion(const QString& words) {
    Label2->setText(QStringLiteral("Which field from the list below represents the ") + words +
                    u'?');
}

// Turns the selected line into a column number and passes it to doStep(). The step is raised
// before the answer is handled, so every later test speaks of the step being entered, not the one
// being answered. The selection is checked first: an empty one must not use up a step. Calls are
// ignored while the reader or the import runs, since both let events through.
void ImportWizard::doubleClickList() {
    if (running_ || readingDatabase() || List1->isHidden())
        return;
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = List1->row(selected.front());
    const QString line = selected.front()->text();
    ++ImportStep;
    if (ImportStep > lastStep)
        return;

    if (ImportFromText) {
        // The first double-click only moves to step 1; the title is chosen by the second.
        if (ImportStep == 1)
            return;
        const int fieldCount = int(fields_.size());
        // Worked out against the names the user saw, before the file is read again. With three
        // fields, rows 0 to 2 are columns and row 3 is None. Using the row keeps two columns with
        // the same name apart.
        const int answer = row >= fieldCount ? books::noColumn : row;
        if (!ReadTextFieldNames()) {
            close();
            return;
        }
        doStep(answer);
        return;
    }

    if (ImportStep == 1) {
        List1->setEnabled(false);
        const auto columns = database_->columns(line);
        if (database_->cancelled())
            return; // the wizard closes
        List1->setEnabled(true);
        if (!columns) {
            // Takes back the step raised above, so the list of tables stands and another one can
            // be picked.
            --ImportStep;
            platform::messageBox(columns.error(), Buttons::Ok, Icon::Exclamation, errorTitle, this);
            return;
        }
        ImportTable = line;
        fields_ = *columns;
        const Question q = questionOf(1, mapping_.addressSplit);
        setQuestion(QString::fromLatin1(q.words));
        showLines(fields_, q.none);
        return;
    }
    // A field literally named "None" counts as no field.
    const int answer = line.compare(noneLine, Qt::CaseInsensitive) == 0
                           ? books::noColumn
                           : int(fields_.indexOf(line));
    doStep(answer);
}

// Files the answer under the field of the question just answered, then words the next one. Take an
// unsplit address: the answer to question 7 arrives with ImportStep 8, is stored as Street2, and
// the step jumps to 10, so state and zip code are never asked and country comes next.
void ImportWizard::doStep(int answerColumn) {
    const bool skipsToCountry = ImportStep == 8 && !mapping_.addressSplit;
    mapping_[answeredBy(ImportStep, mapping_.addressSplit)] = answerColumn;
    // The Street answer is stored by now and question 7 not yet worded; its words depend on this
    // reply, so the box has to come between them.
    if (ImportStep == 7) {
        const Answer split = platform::messageBox(
            QStringLiteral(
                "Are the city, state, and zipcode elements of the address separate fields?"),
            Buttons::YesNo, Icon::Question, QStringLiteral("Separate?"), this);
        mapping_.addressSplit = split == Answer::Yes;
    }
    if (skipsToCountry)
        ImportStep = 10;
    if (ImportStep == lastStep) {
        showLines(fields_, true);
        platform::messageBox(QStringLiteral("Press the Import Button to begin importing."),
                             Buttons::Ok, Icon::None, QString(), this);
        Command2->setEnabled(true);
        return;
    }
    const Question q = questionOf(ImportStep, mapping_.addressSplit);
    setQuestion(QString::fromLatin1(q.words));
    showLines(fields_, q.none);
}

void ImportWizard::startImport() {
    if (running_ || !importEnabled())
        return;
    // Set before anything lets events through. It makes doubleClickList(), cancel(), closeEvent()
    // and a second startImport() refuse while the records are written.
    running_ = true;
    if (ImportFromText)
        Command2->setEnabled(false);
    List1->hide();
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label2->setPalette(palette);
    design::lightFaceOnDarkDesktop(Label2);
    const int book = targetBook();
    Label2->setText(QStringLiteral("IMPORTING DATA... Please Wait Until Completed."));
    Command1->setEnabled(false);
    Command2->hide();
    Option1->hide();
    Option2->hide();
    progressBar_->setValue(0);
    progressBar_->show();
    totalsLabel_->show();

    const auto progress = [this](const books::ImportTotals& totals, double share) {
        showProgress(totals, share);
        QCoreApplication::processEvents();
    };
    if (ImportFromText) {
        ImportFromText = false;
        totals_ = books::ImportTextRecords(path_, ImportSeparator, mapping_, store_, state_, book,
                                           progress);
    } else {
        // The whole table is read before anything is written, so a table that cannot be read to
        // its end writes nothing. Meanwhile Cancel ends the reading.
        progressBar_->setRange(0, 0);
        totalsLabel_->setText(QStringLiteral("Reading the table..."));
        Command1->setEnabled(true);
        auto source = database_->records(ImportTable, mapping_.usedColumns());
        if (database_->cancelled()) {
            running_ = false;
            return; // the wizard closes
        }
        Command1->setEnabled(false);
        // The real range is back before the first progress call: showProgress() multiplies by the
        // maximum and finish() divides by it, so 0 would not do.
        progressBar_->setRange(0, 1000);
        if (!source) {
            // Must come before close(): with running_ still set and the reader done, closeEvent()
            // would ignore the close and the wizard would stay.
            running_ = false;
            notImportable(source.error());
            close();
            return;
        }
        totals_ = books::importRecords(**source, mapping_, books::SourceKind::Database, store_,
                                       state_, book, progress);
    }
    running_ = false;
    // Runs after a stopped import too, and before finish(), whose imported() signal tells
    // listeners to show the target book.
    books::finishImport(state_, book);
    finish();
}

void ImportWizard::showProgress(const books::ImportTotals& totals, double share) {
    progressBar_->setValue(int(share * progressBar_->maximum()));
    totalsLabel_->setText(QStringLiteral("Imported: %1   Replaced: %2   Skipped: %3   Failed: %4")
                              .arg(totals.imported)
                              .arg(totals.replaced)
                              .arg(totals.skipped)
                              .arg(totals.failed));
}

void ImportWizard::finish() {
    // A stopped import keeps the bar where it was: at 500 of 1000 the share is 0.5, which
    // showProgress() turns back into 500.
    showProgress(totals_,
                 totals_.complete ? 1.0 : double(progressBar_->value()) / progressBar_->maximum());
    Label2->setText(totals_.complete ? finishedText
                                     : QStringLiteral("IMPORT STOPPED before the end."));
    if (!totals_.problems.isEmpty()) {
        QStringList lines = totals_.problems;
        // The list may hold fewer lines than records were left out. With 12 skipped, 3 failed and
        // 10 lines listed, the note says 5 more.
        const qsizetype unlisted = totals_.skipped + totals_.failed - lines.size();
        if (unlisted > 0)
            lines.append(QStringLiteral("... and %1 more").arg(unlisted));
        problemList_->setPlainText(lines.join(u'\n'));
        problemList_->show();
    }
    Command1->setText(QStringLiteral("Close"));
    Command1->setEnabled(true);
    emit imported();
    if (!totals_.error.isEmpty())
        platform::messageBox(totals_.error +
                                 QStringLiteral("\r\rThe records written before it stay in "
                                                "the book."),
                             Buttons::Ok, Icon::Exclamation, caption, this);
}

void ImportWizard::cancel() {
    // While the database is read, close() is let through and closeEvent() stops the reader; only
    // the writing refuses.
    if (running_ && !readingDatabase())
        return;
    ImportFromText = false;
    close();
}

void ImportWizard::closeEvent(QCloseEvent* event) {
    // The reading of a database writes nothing: it may end at any time. The writing may not.
    if (readingDatabase()) {
        database_->cancel();
        event->accept();
        return;
    }
    if (running_) {
        event->ignore();
        return;
    }
    event->accept();
}

namespace books {

// Allows one wizard at a time. A busy one is raised and nothing else happens, so neither the entry
// list is emptied nor a file asked for. An idle one is closed and its answers are lost.
void openImportWizard(AppState& state, platform::ProfileStore& store, QWidget* parent,
                      const std::function<void()>& emptyEntryList,
                      const std::function<void()>& showImportedBook) {
    if (openWizard) {
        if (openWizard->running() || openWizard->readingDatabase()) {
            openWizard->raise();
            openWizard->activateWindow();
            return;
        }
        // An idle wizard starts again at the first question.
        ImportWizard* old = openWizard;
        // close() only schedules the deletion; clearing the pointer keeps importWizard() from
        // returning the old one until then.
        openWizard = nullptr;
        old->close();
    }
    if (emptyEntryList)
        emptyEntryList();
    ImportWizard* wizard = ImportWizard::open(state, store, parent);
    if (!wizard)
        return;
    QObject::connect(wizard, &ImportWizard::imported, wizard, [showImportedBook] {
        if (showImportedBook)
            showImportedBook();
    });
}

ImportWizard* importWizard() {
    return openWizard;
}

} // namespace books
