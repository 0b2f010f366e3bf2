/*
 * Builds the search window and runs the search inside the click on its button, so search() returns
 * only when the walk has ended. At each yield point the message loop runs, and the window's other
 * slots can then be called in the middle of a search. The rest is arranged around that: the job
 * table refuses a second walk, and closing only sets stopRequested_, which the walk reads through
 * a hook. Closing also clears loaded_, which makes the next showWindow() reset the controls.
 */
#include "books/search/search_form.h"

#include "books/entries/book_walk.h"
#include "books/search/search_printout.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "core/job_table.h"
#include "platform/clock.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/printer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWhatsThis>

namespace {

// The window's help topic in the help file.
constexpr int searchHelpContext = 7;

} // namespace

// The state and the store are kept by reference and must outlive the window. There is no default
// printer: until setPrinter() is called, printList() prints nothing.
SearchForm::SearchForm(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), store_(store) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(caption);
    build();
    // AllEvents includes user input, which is how a click on the close box gets through during a
    // search.
    yield_ = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    today_ = [] { return platform::clock().today(); };
}

SearchForm::~SearchForm() {
    // A window in help mode leaves no help pointer behind.
    if (helpMode_)
        qApp->removeEventFilter(this);
}

// The controls are made without a parent. Adding them to the grid, which belongs to the window,
// gives them one, and with it an owner.
void SearchForm::build() {
    auto* grid = new QGridLayout(this);
    Label2 = named<QLabel>("Label2", QStringLiteral("Search String or Numbers"));
    Text1 = named<QLineEdit>("Text1");
    Label2->setBuddy(Text1);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(Text1, 1, 0, 1, 2);

    Label3 = named<QLabel>("Label3", QStringLiteral("Fields to Search:"));
    grid->addWidget(Label3, 2, 0, 1, 2);
    // This layout has no parent yet; addLayout() below hands it and its boxes to the window.
    auto* fields = new QGridLayout;
    Check11 = named<QCheckBox>("Check11", QStringLiteral("All"));
    fields->addWidget(Check11, 0, 0);
    for (int i = 0; i < books::SearchFieldCount; ++i) {
        const books::SearchField& f = books::searchFields[size_t(i)];
        auto* box = named<QCheckBox>(f.checkBox, QString::fromLatin1(f.caption));
        fieldBoxes_[size_t(i)] = box;
        // "All" has cell 0, so field i goes to cell i + 1, three to a row: field 0 to row 0,
        // column 1, field 2 to row 1, column 0, and field 13 to row 4, column 2.
        fields->addWidget(box, (i + 1) / 3, (i + 1) % 3);
    }
    grid->addLayout(fields, 3, 0, 1, 2);
    // clicked comes from the user (or click()), not from setChecked(), so reset() has to call
    // setAllFields() itself.
    connect(Check11, &QCheckBox::clicked, this, &SearchForm::setAllFields);

    Check1 = named<QCheckBox>("Check1", QStringLiteral("&Both Books"));
    grid->addWidget(Check1, 4, 0);
    Label4 = named<QLabel>("Label4");
    Label4->setFixedSize(16, 16);
    // Without this the label would not paint the palette's Window colour, which is what setLight()
    // changes.
    Label4->setAutoFillBackground(true);
    Label4->setFrameShape(QFrame::Panel);
    Label4->setFrameShadow(QFrame::Sunken);
    setLight(books::restingLightColour());
    grid->addWidget(Label4, 4, 1, Qt::AlignRight);

    Label1 = named<QLabel>("Label1", QStringLiteral("Matching Entries:"));
    grid->addWidget(Label1, 5, 0, 1, 2);
    List1 = named<QListWidget>("List1");
    List1->setAccessibleName(Label1->text());
    List1->setSortingEnabled(false);
    // printList() passes this font family on to the printer, so a change here changes the printed
    // list too.
    List1->setFont(QFont(QStringLiteral("Arial"), List1->font().pointSize()));
    grid->addWidget(List1, 6, 0, 1, 2);
    grid->setRowStretch(6, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = named<QPushButton>("Command1", QStringLiteral("&Search"));
    Command2 = named<QPushButton>("Command2", QStringLiteral("&Clear List"));
    Command4 = named<QPushButton>("Command4", QStringLiteral("&Print List"));
    Command3 = named<QPushButton>("Command3", QStringLiteral("Clos&e"));
    ToolButton1 = named<QToolButton>("ToolButton1");
    ToolButton1->setText(QStringLiteral("?"));
    ToolButton1->setToolTip(QStringLiteral("Context-Sensitive Help"));
    ToolButton1->setIcon(QIcon::fromTheme(QStringLiteral("help-contextual")));
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command3)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(ToolButton1);
    grid->addLayout(buttons, 7, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &SearchForm::search);
    connect(Command2, &QPushButton::clicked, this, &SearchForm::clearList);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &SearchForm::printList);
    connect(ToolButton1, &QToolButton::clicked, this, [this] {
        // Help mode: the next click in the window opens the help topic instead of pressing.
        helpMode_ = true;
        // The filter sits on the application because the help click goes to the control under the
        // pointer, not to the window.
        qApp->installEventFilter(this);
        QWhatsThis::enterWhatsThisMode();
    });
    resize(460, 480);
}

void SearchForm::reset() {
    Text1->clear();
    Check1->setChecked(false);
    List1->clear();
    Check11->setChecked(true);
    setAllFields(true);
    setLight(books::restingLightColour());
}

// A window that is still open keeps its text and list; it is only brought to the front.
void SearchForm::showWindow() {
    if (!loaded_) {
        reset();
        loaded_ = true;
    }
    show();
    raise();
    activateWindow();
}

void SearchForm::setAllFields(bool checked) {
    for (QCheckBox* box : fieldBoxes_)
        box->setChecked(checked);
}

void SearchForm::setLight(const QColor& colour) {
    QPalette p = Label4->palette();
    p.setColor(QPalette::Window, colour);
    Label4->setPalette(p);
}

// Bit i belongs to box i, as build() made the boxes in the order of searchFields.
books::SearchFieldSet SearchForm::checkedFields() const {
    books::SearchFieldSet set;
    for (int i = 0; i < books::SearchFieldCount; ++i)
        set.set(size_t(i), fieldBoxes_[size_t(i)]->isChecked());
    return set;
}

QStringList SearchForm::resultLines() const {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines.append(List1->item(i)->text());
    return lines;
}

void SearchForm::search() {
    // Blanks alone count as a text, since nothing is trimmed here.
    if (Text1->text().isEmpty())
        return;
    // The handle holds the walk until search() returns, the message box at the end included.
    const core::JobHandle walk =
        core::jobs().start(core::Job::SearchWalk, QStringLiteral("the search"));
    if (!walk) {
        emit statusChanged(walk.refusal());
        return;
    }
    // This must come after the refusal above: a second call made from a yield would otherwise wipe
    // out the stop request of the search that is running.
    stopRequested_ = false;
    searching_ = true;
    books::SearchRequest request;
    // Text, fields and books are taken once, so changes made in the window during the search do
    // not affect it.
    request.text = Text1->text();
    request.fields = checkedFields();
    if (Check1->isChecked())
        request.books = {1, 2};
    else
        request.books = {state_.CurrentBook == 2 ? 2 : 1};
    books::SearchHooks hooks;
    hooks.found = [this](const QStringList& lines) { List1->addItems(lines); };
    hooks.light = [this](const QColor& colour) { setLight(colour); };
    hooks.stopRequested = [this] { return stopRequested_; };
    hooks.yield = yield_;
    hooks.yieldIntervalMs = yieldInterval_;
    const books::SearchOutcome outcome =
        books::runSearch(store_, state_.folders.program, request, hooks);
    setLight(books::restingLightColour());
    searching_ = false;
    stopRequested_ = false;
    // A stopped search reports nothing, as its window has been closed.
    if (outcome.end == books::SearchEnd::Finished && !outcome.errors.isEmpty())
        platform::messageBox(QStringLiteral("These letter files could not be read, so their "
                                            "entries were not searched:\r%1")
                                 .arg(outcome.errors.join(u'\r')),
                             platform::Buttons::Ok, platform::Icon::Exclamation, caption, this);
}

void SearchForm::clearList() {
    List1->clear();
}

// The question here comes before a printer is fetched; printSearchList() then takes the job itself
// and can still refuse.
void SearchForm::printList() {
    if (!printer_ || !core::jobs().ask(core::Job::DirectPrint).allowed()) {
        emit statusChanged(core::jobs().refusalBy(core::Job::DirectPrint));
        return;
    }
    // The local pointer keeps the printer alive until its messages have been fetched.
    const std::shared_ptr<platform::Printer> printer = printer_();
    if (!printer)
        return;
    const books::SearchPrint printed =
        books::printSearchList(*printer, resultLines(), List1->font().family(), today_());
    if (printed == books::SearchPrint::Refused) {
        emit statusChanged(core::jobs().refusalBy(core::Job::DirectPrint));
        return;
    }
    // Where a PDF file went, or why the printer failed.
    const QStringList messages = printer->takeMessages();
    if (!messages.isEmpty())
        platform::messageBox(messages.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                             printed == books::SearchPrint::Failed ? platform::Icon::Exclamation
                                                                   : platform::Icon::Information,
                             caption, this);
}

void SearchForm::closeEvent(QCloseEvent* event) {
    // A running search stops at its next yield point, before it lists anything more.
    if (searching_)
        stopRequested_ = true;
    List1->clear();
    loaded_ = false;
    event->accept();
    // When a search is running, its search() call is still on the stack and its job still taken at
    // this point, so a receiver must not delete the window.
    emit closed();
}

bool SearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (helpMode_ && event->type() == QEvent::LeaveWhatsThisMode) {
        // Left without a click (Escape): the window stops listening.
        helpMode_ = false;
        qApp->removeEventFilter(this);
        return false;
    }
    // As an application filter this sees events of all kinds, and lets them pass unless a help
    // click is awaited.
    if (!helpMode_ || event->type() != QEvent::WhatsThis)
        return false;
    // A help click in another window is left to that window, and help mode stays on.
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->window() != this)
        return false;
    // The mode is cleared and the filter removed first, because leaving What's This mode sends an
    // event of its own that this filter would otherwise handle.
    helpMode_ = false;
    qApp->removeEventFilter(this);
    QWhatsThis::leaveWhatsThisMode();
    platform::showHelp(this, state_.helpFile(), platform::HelpCommand::Context, searchHelpContext);
    // True keeps the event from the control, which would otherwise answer it too.
    return true;
}
