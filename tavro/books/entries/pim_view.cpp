/*
 * Shows one letter of an address book as a list with the chosen entry's detail below, and carries
 * out the tool-bar commands on it. Rolodex and book buttons change the current letter file in the
 * state; LoadEntryList() then fills the list from that file, and choosing a row reads its detail.
 * Add and edit open one reused EntryDialog whose saved signal refills the list. Commands first ask
 * the gate, and refusals go out through statusChanged. placeTools() needs the controls made by
 * build().
 */
#include "books/entries/pim_view.h"

#include "books/entries/associates.h"
#include "books/entries/associates_form.h"
#include "books/entries/book_walk.h"
#include "books/entries/entry_detail.h"
#include "books/entries/entry_dialog.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "core/job_table.h"
#include "platform/message_box.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// What the detail shows of one line at most; the stored value stays whole.
constexpr qsizetype maxShownLine = 1000;
// A word longer than this may be broken anywhere (a URL, a damaged field).
constexpr qsizetype longWord = 16;

// The detail as the label shows it: LF lines (Qt breaks lines at LF, the text has CR LF), each
// line cut with an ellipsis after maxShownLine characters, and long words given places to
// break (zero-width spaces), so that the label wraps them instead of widening the window.
QString shownLines(const QString& text) {
    QString shown;
    shown.reserve(std::min(text.size(), qsizetype(16 * maxShownLine)));
    bool first = true;
    for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
        if (!first)
            shown += u'\n';
        first = false;
        // Cut before the breaks are added, so these do not count toward the 1000 characters; a
        // line of exactly 1000 gets no ellipsis.
        const QStringView cut = line.left(maxShownLine);
        qsizetype run = 0;
        for (qsizetype i = 0; i < cut.size(); ++i) {
            const QChar c = cut[i];
            if (c.isSpace()) {
                run = 0;
            } else if (++run > longWord && !c.isLowSurrogate()) {
                // A 40-character word is broken before its 17th and 33rd character, as run
                // restarts at 1 with the character after the break. A break must not split a
                // surrogate pair, so it waits for the character after a low surrogate.
                shown += QChar(0x200B);
                run = 1;
            }
            shown += c;
        }
        if (line.size() > maxShownLine)
            shown += QChar(0x2026);
    }
    return shown;
}

} // namespace

PimView::PimView(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QWidget(parent), state_(state), store_(store) {
    setObjectName(QStringLiteral("pimView"));
    build();
}

void PimView::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    // The address-book tool bar: entry commands, books, search, then the entry dial buttons.
    Picture2 = named<QWidget>("Picture2");
    auto* tools = new QHBoxLayout(Picture2);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    tools->addStretch();
    grid->addWidget(Picture2, 0, 0, 1, 2);

    // The book shown, and the button for the others at the same company.
    auto* book = new QHBoxLayout;
    Label18 = named<QLabel>("Label18", QStringLiteral("Yellow Pages"));
    Label19 = named<QLabel>("Label19", QStringLiteral("White Pages"));
    Command26 = named<QPushButton>("Command26", QStringLiteral("Company"));
    book->addWidget(Label18);
    book->addWidget(Label19);
    book->addStretch();
    book->addWidget(Command26);
    grid->addLayout(book, 1, 0, 1, 2);
    Label19->hide();
    connect(Command26, &QPushButton::clicked, this, &PimView::findAssociates);

    List1 = named<QListWidget>("List1");
    List1->setAccessibleName(QStringLiteral("P.I.M. List"));
    // The list orders the names itself (LoadEntryList), without regard to letter case.
    List1->setSortingEnabled(false);
    List1->setFont(QFont(QStringLiteral("Arial"), List1->font().pointSize()));
    // A click on the row that is already current sends no currentItemChanged, and moving by
    // keyboard sends no itemClicked, so both signals are needed.
    connect(List1, &QListWidget::itemClicked, this, &PimView::showEntryDetail);
    connect(List1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current)
            showEntryDetail();
    });
    grid->addWidget(List1, 2, 0);

    // The rolodex: "&A" to "&Z", but the fifteenth is the digit zero, and the last "&#".
    Picture4 = named<QWidget>("Picture4");
    auto* rolodex = new QGridLayout(Picture4);
    rolodex->setContentsMargins(0, 0, 0, 0);
    rolodex->setSpacing(0);
    for (int i = 0; i < books::LetterPositions; ++i) {
        const QString caption = i == 14   ? QStringLiteral("&0")
                                : i == 26 ? QStringLiteral("&#")
                                          : u'&' + QString(QChar(u'A' + i));
        auto* letter = named<QPushButton>(controlName("Command23", i), caption);
        letter->setFixedSize(22, 18);
        // Without tracking, mouse moves arrive only while a button is held, and eventFilter()
        // could not show its hint on mere hovering.
        letter->setMouseTracking(true);
        letter->installEventFilter(this);
        connect(letter, &QPushButton::clicked, this, [this, i] { clickRolodexLetter(i); });
        rolodex->addWidget(letter, i % 14, i / 14);
        Command23[i] = letter;
    }
    grid->addWidget(Picture4, 2, 1, 2, 1, Qt::AlignTop);

    // The entry detail scrolls inside the view: whatever an entry holds, it never makes the
    // window wider or taller than its limit.
    Label17 = named<QLabel>("Label17");
    Label17->setTextFormat(Qt::PlainText); // a name is never markup
    Label17->setWordWrap(true);
    Label17->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* detail = named<QScrollArea>("entryDetail");
    detail->setAccessibleName(QStringLiteral("Entry Detail"));
    detail->setFrameShape(QFrame::NoFrame);
    detail->setWidgetResizable(true);
    detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail->viewport()->setAutoFillBackground(false);
    detail->setWidget(Label17);
    // setWidget() turns the background fill on, so this has to come after it.
    Label17->setAutoFillBackground(false);
    // Room for two lines at the least, as the label had; the rest scrolls.
    detail->setMinimumHeight(2 * Label17->fontMetrics().lineSpacing());
    grid->addWidget(detail, 3, 0);
    grid->setRowStretch(2, 1);
}

// Gives the tools in the order of their layout, so it has to be called after placeTools() to
// include them. The stretch has no widget and is left out.
QList<QWidget*> PimView::readingOrder() const {
    QList<QWidget*> order;
    const QLayout* tools = Picture2->layout();
    for (int i = 0; i < tools->count(); ++i)
        if (QWidget* w = tools->itemAt(i)->widget())
            order.append(w);
    order.append(Command26);
    for (QPushButton* letter : Command23)
        order.append(letter);
    order.append(List1);
    order.append(findChild<QScrollArea*>(QStringLiteral("entryDetail")));
    return order;
}

// Buttons are told apart by object name. One with an unknown name is placed but neither connected
// nor enabled. The cast relies on build() having given Picture2 a horizontal layout.
void PimView::placeTools(const QList<QToolButton*>& tools) {
    auto* row = static_cast<QHBoxLayout*>(Picture2->layout());
    for (QToolButton* b : tools) {
        row->insertWidget(row->count() - 1, b); // before the stretch
        const QString name = b->objectName();
        std::function<void()> command;
        if (name == u"TButton7")
            command = [this] { addEntry(); };
        else if (name == u"TButton8")
            command = [this] { editEntry(); };
        else if (name == u"TButton9")
            command = [this] { deleteEntry(); };
        else if (name == u"TButton26")
            command = [this] { clickBook(books::YellowPages); };
        else if (name == u"TButton27")
            command = [this] { clickBook(books::WhitePages); };
        else if (name == u"TButton12") {
            command = [this] { emit dialPhoneClicked(); };
            TButton12 = b;
        } else if (name == u"TButton32") {
            command = [this] { emit dialWorkClicked(); };
            TButton32 = b;
        }
        if (!command)
            continue;
        connect(b, &QToolButton::clicked, this, command);
        b->setEnabled(true);
    }
    // The loop has enabled each connected button, the dial buttons too, so their own state has to
    // be applied last.
    setDialButtonsEnabled(dialEnabled_);
}

void PimView::showBookLabel() {
    Label18->setVisible(state_.CurrentBook == books::YellowPages);
    Label19->setVisible(state_.CurrentBook == books::WhitePages);
}

void PimView::setCompanyButtonVisible(bool visible) {
    Command26->setVisible(visible);
}

// The setting is kept in dialEnabled_ because the buttons may not have been placed yet;
// placeTools() applies it then.
void PimView::setDialButtonsEnabled(bool enabled) {
    dialEnabled_ = enabled;
    for (QToolButton* b : {TButton12, TButton32})
        if (b)
            b->setEnabled(enabled);
}

// Returns true when the command must stop. An empty text from the gate means go ahead, as does
// having no gate at all.
bool PimView::refusedByGate() {
    const QString refusal = gate_ ? gate_() : QString();
    if (refusal.isEmpty())
        return false;
    emit statusChanged(refusal);
    return true;
}

void PimView::clickRolodexLetter(int position) {
    if (position < 0 || position >= books::LetterPositions || refusedByGate())
        return;
    Label17->clear();
    // LoadEntryList() merges with the rows still in the list, so the old letter's names have to go
    // first.
    List1->clear();
    books::makeCurrent(state_,
                       books::LetterFile::of(state_.folders.program, position, state_.CurrentBook));
    LoadEntryList();
}

// CurrentBook is set first because showBookLabel() reads it. Index section and count key depend on
// the letter alone, so just the path has to follow: SNAMES.DAT becomes SNAMES.DAB.
void PimView::clickBook(int book) {
    if (refusedByGate())
        return;
    state_.CurrentBook = book;
    showBookLabel();
    Label17->clear();
    List1->clear();
    // Only the book changes; the letter stays.
    state_.LetterFilePath = books::alignedLetterFilePath(state_.LetterFilePath, book);
    LoadEntryList();
}

void PimView::showEntryDetail() {
    Label17->clear();
    const QString name = List1->currentItem() ? List1->currentItem()->text() : QString();
    // Brings the path in line with CurrentBook and writes it back to the state, so later commands
    // on this entry use the same file.
    state_.LetterFilePath = books::alignedLetterFilePath(state_.LetterFilePath, state_.CurrentBook);
    Label17->setText(shownLines(books::entryDetail(store_, state_.LetterFilePath, name)));
}

void PimView::LoadEntryList() {
    const books::EntryList loaded = books::LoadEntryList(store_, books::currentLetterFile(state_));
    if (!loaded.error.isEmpty())
        emit statusChanged(loaded.error);
    QStringList names = loaded.names;
    if (List1->count() > 0) {
        // Going backwards while prepending keeps the rows in order: rows a, b and loaded c give a,
        // b, c before the sort. Duplicates are not removed.
        for (int i = List1->count() - 1; i >= 0; --i)
            names.prepend(List1->item(i)->text());
        books::sortNames(names);
        List1->clear();
    }
    List1->addItems(names);
}

// Reads the current letter again; after WriteEntry has filed an entry under another letter, that
// is the letter shown. The detail goes too, as clearing the list drops the selection.
void PimView::refillList() {
    List1->clear();
    LoadEntryList();
    Label17->clear();
}

// A list can have a current row that is not selected; it counts as no selection here, so a delete
// does not hit an entry the user has not marked.
QString PimView::selectedEntry() const {
    const QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// The dialog is made at first use and kept, so saved is connected once; a connection per call
// would refill the list several times. For an edit, the target and the mode have to be set before.
void PimView::showForm(const QString& caption) {
    if (!form_) {
        form_ = new EntryDialog(state_, store_, editTarget_, window());
        connect(form_, &EntryDialog::saved, this, &PimView::refillList);
    }
    form_->setWindowTitle(caption);
    form_->show();
    form_->raise();
    form_->activateWindow();
}

void PimView::addEntry() {
    if (refusedByGate())
        return;
    showForm(EntryDialog::addCaption);
}

void PimView::editEntry() {
    if (refusedByGate())
        return;
    if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
        emit statusChanged(QStringLiteral("Please select an entry before editing."));
        return;
    }
    const QString name = List1->currentItem()->text();
    if (name.isEmpty())
        return;
    // A copy of path, section and name, so the old record can still be found after another letter
    // or book has been chosen in the view.
    editTarget_ = books::EntryRef{state_.LetterFilePath, state_.IndexSection, name};
    state_.EditEntryMode = 1;
    showForm(EntryDialog::editCaption);
}

// The selection is checked before the gate, so a click without one stays silent. On failure the
// list is left alone, because the file is unchanged; on success it is read again, which also
// recounts the letter.
void PimView::deleteEntry() {
    const QString name = selectedEntry();
    if (name.isEmpty() || refusedByGate())
        return;
    if (platform::messageBox(QStringLiteral("Are you sure that you want to delete this record?"),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("Confirmation:"), window()) != platform::Answer::Yes)
        return;
    if (const platform::Status deleted = books::DeleteEntry(store_, state_, name); !deleted) {
        platform::messageBox(QStringLiteral("The entry could not be deleted; the address book "
                                            "is as it was.\r%1")
                                 .arg(deleted.error()),
                             platform::Buttons::Ok, platform::Icon::Critical,
                             QStringLiteral("Entry Not Deleted"), window());
        return;
    }
    refillList();
}

// The job table is asked before anything changes on screen, and the job itself starts only once
// there is a company to search for. From the moment the list is disabled, each way out has to
// enable it again.
void PimView::findAssociates() {
    if (const core::Answer answer = core::jobs().ask(core::Job::AssociatesWalk);
        !answer.allowed()) {
        emit statusChanged(answer.text);
        return;
    }
    if (refusedByGate())
        return;
    // The list takes no clicks while the search runs: the selected entry stays the one searched.
    List1->setEnabled(false);
    emit statusChanged(QStringLiteral("Please Wait While Searching..."));
    if (other_)
        other_->showMatches(state_.CurrentBook, {});
    const auto stop = [this] {
        List1->setEnabled(true);
        emit statusChanged(QString());
    };
    const QString name = List1->currentItem() ? List1->currentItem()->text() : QString();
    if (name.isEmpty())
        return stop();
    const QString path = books::alignedLetterFilePath(state_.LetterFilePath, state_.CurrentBook);
    const QString company = books::associatesCompany(store_, path, name);
    if (company.isEmpty())
        return stop();

    // Kept apart because yielding lets the user switch books during the search; the matches belong
    // to the book searched.
    const int book = state_.CurrentBook;
    books::AssociatesOutcome found;
    {
        // The handle lives only for this block, so the job has ended before the windows and
        // message boxes below appear.
        const core::JobHandle walk =
            core::jobs().start(core::Job::AssociatesWalk, QStringLiteral("the associates search"));
        if (!walk) { // nothing has yielded since the table was asked, but to be sure
            List1->setEnabled(true);
            emit statusChanged(walk.refusal());
            return;
        }
        // Without a yield function of its own the view processes all events, user input included,
        // so the window keeps reacting during the walk.
        const auto yield =
            yield_ ? yield_ : [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
        found = books::findAssociates(store_, state_.folders.program, book, company, name, yield,
                                      yieldInterval_);
    }
    if (!found.matches.isEmpty()) {
        if (!other_)
            other_ = new AssociatesForm(store_, state_.folders.program, window());
        other_->showMatches(book, found.matches);
        other_->show();
        other_->raise();
    } else {
        platform::messageBox(QStringLiteral("No other associates were found."),
                             platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("No Associates"), window());
    }
    emit statusChanged(found.matches.isEmpty() ? QStringLiteral("No Other Associates Found.")
                                               : QStringLiteral("Search Was Successful."));
    // Unread files do not end the search, so this can follow either result.
    if (!found.errors.isEmpty())
        platform::messageBox(QStringLiteral("These letter files could not be read, so their "
                                            "entries were not searched:\r%1")
                                 .arg(found.errors.join(u'\r')),
                             platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("Associates"), window());
    List1->setEnabled(true);
}

// Only watches: the event is passed on to the base class, so the letter buttons still get it.
bool PimView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove &&
        std::find(Command23.begin(), Command23.end(), watched) != Command23.end())
        emit statusChanged(QStringLiteral("Click a letter of the virtual rolodex."));
    return QWidget::eventFilter(watched, event);
}
