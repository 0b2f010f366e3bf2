/*
 * Turns clicks on the address-book controls into a choice of letter file, and shows that file's
 * names and the selected entry's fields. The shared AppState carries the choice: a rolodex or book
 * click updates the current file there, and LoadEntryList then reads it back to fill the list.
 * Adding and editing share one dialog whose saved signal refills the list, while deleting asks
 * first and refills on success. LoadEntryList appends, so its callers here empty the list
 * beforehand. Controls may be absent, so their pointers are tested before use.
 */
#include "books/pim_controller.h"

#include "books/add_form.h"
#include "books/entry_detail.h"
#include "platform/message_box.h"
#include "shell/common.h"
#include "shell/controls.h"
#include "shell/window_context.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The label shows CR LF lines; Qt breaks lines at LF.
QString shownLines(QString text) {
    // A pair becomes one break, so "a\r\nb" shows as two lines; a CR or LF standing alone is left
    // as it is.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The context is kept by reference and must outlive this object. The connections name this object
// as receiver, so Qt drops them when it is destroyed.
PimController::PimController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    List1 = context_.control<QListWidget>(QStringLiteral("List1"));
    Label17 = context_.control<QLabel>(QStringLiteral("Label17"));
    Label18 = context_.control<QLabel>(QStringLiteral("Label18"));
    Label19 = context_.control<QLabel>(QStringLiteral("Label19"));

    if (List1) {
        // The list orders the names itself (LoadEntryList), without regard to letter case.
        List1->setSortingEnabled(false);
        List1->setFont(QFont(QStringLiteral("Arial"), List1->font().pointSize()));
        connect(List1, &QListWidget::itemClicked, this, &PimController::showEntryDetail);
        // Catches a current item that changes without a click, by keyboard or from code. The
        // pointer is null when no item is current, as in an emptied list; the detail is then left
        // alone.
        connect(List1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
            if (current)
                showEntryDetail();
        });
    }
    if (Label17)
        Label17->setTextFormat(Qt::PlainText); // a name is never markup

    // The rolodex: "&A" to "&Z", but the fifteenth is the digit zero, and the last "&#".
    for (int i = 0; i < books::LetterPositions; ++i) {
        auto* button = context_.control<QPushButton>(controlName("Command23", i));
        if (!button)
            continue;
        // Only the caption is special at 14 and 26. The click handler still passes the plain
        // position, so the button showing 0 opens position 14.
        const QString caption = i == 14   ? QStringLiteral("&0")
                                : i == 26 ? QStringLiteral("&#")
                                          : u'&' + QString(QChar(u'A' + i));
        button->setText(caption);
        // Without tracking, Qt sends mouse moves only while a mouse button is held down, and the
        // hint in eventFilter() would not appear on a mere hover.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        rolodex_.append(button);
        connect(button, &QPushButton::clicked, this, [this, i] { clickRolodexLetter(i); });
    }
    if (auto* b = context_.control<QToolButton>(QStringLiteral("TButton26")))
        connect(b, &QToolButton::clicked, this, [this] { clickBook(books::YellowPages); });
    if (auto* b = context_.control<QToolButton>(QStringLiteral("TButton27")))
        connect(b, &QToolButton::clicked, this, [this] { clickBook(books::WhitePages); });

    createCommands();
}

// Each command appears under the control that hosts it; a missing tool bar or menu drops just its
// own commands.
void PimController::createCommands() {
    // The tool buttons go into the address-book tool bar, ahead of the book buttons.
    if (auto* tools = context_.control<QWidget>(QStringLiteral("Picture2"))) {
        const struct {
            const char* name;
            const char* tip;
            const char* icon;
            void (PimController::*handler)();
        } buttons[] = {{"TButton7", "Add Entry", "contact-new", &PimController::addEntry},
                       {"TButton8", "Edit Entry", "document-properties", &PimController::editEntry},
                       {"TButton9", "Delete Entry", "edit-delete", &PimController::deleteEntry}};
        // Without a box layout the buttons still become children of the tool bar but are given no
        // place in a row.
        auto* row = qobject_cast<QBoxLayout*>(tools->layout());
        int at = 0;
        for (const auto& b : buttons) {
            auto* button = toolButton(b.name, QString::fromLatin1(b.tip), b.icon);
            button->setParent(tools);
            connect(button, &QToolButton::clicked, this, b.handler);
            // Counting up from 0 keeps the table's order, ahead of what the row already holds: Add
            // at 0, Edit at 1, Delete at 2.
            if (row)
                row->insertWidget(at++, button);
        }
    }

    // "&Add Entry..." and "Chan&ge Entry..." run the tool buttons' handlers; they stand in the
    // PIM menu ahead of the import, export, search, envelope and setup items.
    auto* menu = context_.control<QMenu>(QStringLiteral("pimmnu"));
    if (!menu)
        return;
    // Stays null when none of the later items is in the menu; insertAction() then appends at the
    // end.
    QAction* before = nullptr;
    for (QAction* action : menu->actions()) {
        static const QStringList later = {QStringLiteral("Importmnu"), QStringLiteral("exportmnu"),
                                          QStringLiteral("searchi"),   QStringLiteral("searchi_0"),
                                          QStringLiteral("envmnu"),    QStringLiteral("Setupmnu")};
        // The menu's own order decides, not the order of the names above: the first action found
        // in the list is the insertion point.
        if (later.contains(action->objectName())) {
            before = action;
            break;
        }
    }
    const struct {
        const char* name;
        const char* caption;
        QKeyCombination shortcut;
        void (PimController::*handler)();
    } items[] = {{"addmnu", "&Add Entry...", Qt::CTRL | Qt::Key_A, &PimController::addEntry},
                 {"chngmnu", "Chan&ge Entry...", Qt::CTRL | Qt::Key_G, &PimController::editEntry}};
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromLatin1(item.caption), menu);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(item.shortcut));
        connect(action, &QAction::triggered, this, item.handler);
        // Both items go in before the same action, so Add ends up above Change.
        menu->insertAction(before, action);
    }
}

void PimController::clickRolodexLetter(int position) {
    // A position outside 0 to 26 is dropped before the list, the detail or the current file is
    // touched.
    if (position < 0 || position >= books::LetterPositions)
        return;
    if (Label17)
        Label17->clear();
    if (List1)
        List1->clear();
    // Must come before the load, which takes the file to read from the state and not from an
    // argument.
    books::makeCurrent(context_.state, books::LetterFile::of(context_.state.folders.program,
                                                             position, context_.state.CurrentBook));
    LoadEntryList();
}

// Label18 and Label19 act as a pair showing which book is current: at most one is visible, and a
// book other than these two hides both.
void PimController::clickBook(int book) {
    AppState& state = context_.state;
    state.CurrentBook = book;
    if (Label18)
        Label18->setVisible(book == books::YellowPages);
    if (Label19)
        Label19->setVisible(book == books::WhitePages);
    if (Label17)
        Label17->clear();
    if (List1)
        List1->clear();
    // Only the book changes; the letter stays.
    state.LetterFilePath = books::alignedLetterFilePath(state.LetterFilePath, book);
    LoadEntryList();
}

// Runs for clicks and for current-item changes alike, so one click can run it twice; the text is
// replaced, not added to. With no current item the lookup goes ahead with an empty name.
void PimController::showEntryDetail() {
    if (!Label17)
        return;
    Label17->clear();
    AppState& state = context_.state;
    const QString name = List1 && List1->currentItem() ? List1->currentItem()->text() : QString();
    // The aligned path is stored back in the shared state, so later commands work on the same file
    // that the detail was read from.
    state.LetterFilePath = books::alignedLetterFilePath(state.LetterFilePath, state.CurrentBook);
    Label17->setText(shownLines(books::entryDetail(context_.store, state.LetterFilePath, name)));
}

void PimController::LoadEntryList() {
    const books::EntryList loaded =
        books::LoadEntryList(context_.store, books::currentLetterFile(context_.state));
    // An error is only reported; whatever names came with it are still listed.
    if (!loaded.error.isEmpty() && context_.setStatus)
        context_.setStatus(loaded.error);
    if (!List1)
        return;
    QStringList names = loaded.names;
    // An empty list takes the names in the order they were loaded. Otherwise old and new names are
    // merged, sorted together and put back as a whole, because the widget's own sorting is off.
    if (List1->count() > 0) {
        // Walking backwards while prepending keeps the old order: with A, B listed and C loaded,
        // the list grows to B, C and then A, B, C.
        for (int i = List1->count() - 1; i >= 0; --i)
            names.prepend(List1->item(i)->text());
        books::sortNames(names);
        List1->clear();
    }
    List1->addItems(names);
}

void PimController::refillList() {
    if (List1)
        List1->clear();
    LoadEntryList();
    if (Label17)
        Label17->clear();
}

// An item can be current without being selected, so both are required before a name is returned.
QString PimController::selectedEntry() const {
    const QListWidgetItem* item = List1 ? List1->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

void PimController::showForm(const QString& caption) {
    // The QPointer turns null once the dialog is deleted, and the next command builds a new one;
    // until then the existing dialog is reused. Connecting inside this branch gives each dialog
    // one connection, so a save refills the list once.
    if (!form_) {
        form_ = new AddForm(context_.state, context_.store, editTarget_, context_.window);
        connect(form_, &AddForm::saved, this, &PimController::refillList);
    }
    form_->setWindowTitle(caption);
    form_->show();
    form_->raise();
    form_->activateWindow();
}

void PimController::addEntry() {
    showForm(AddForm::addCaption);
}

void PimController::editEntry() {
    // A missing list, no current item and an unselected current item are treated alike: a status
    // message and no dialog.
    if (!List1 || !List1->currentItem() || !List1->currentItem()->isSelected()) {
        if (context_.setStatus)
            context_.setStatus(QStringLiteral("Please select an entry before editing."));
        return;
    }
    const QString name = List1->currentItem()->text();
    if (name.isEmpty())
        return;
    // Target and mode are set before showForm(), so a dialog created there is constructed with the
    // new target. File, section and name are taken together and describe one entry.
    editTarget_ = books::EntryRef{context_.state.LetterFilePath, context_.state.IndexSection, name};
    context_.state.EditEntryMode = 1;
    showForm(AddForm::editCaption);
}

void PimController::deleteEntry() {
    const QString name = selectedEntry();
    // Unlike editing, deleting with nothing selected ends without a message.
    if (name.isEmpty())
        return;
    if (platform::messageBox(QStringLiteral("Are you sure that you want to delete this record?"),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("Confirmation:"),
                             context_.window) != platform::Answer::Yes)
        return;
    QString error;
    // On failure the list and detail stay as they are; on success the list is read from the file
    // again instead of just dropping one row.
    if (!books::DeleteEntry(context_.store, context_.state, name, &error)) {
        platform::messageBox(QStringLiteral("The entry could not be deleted; the address book "
                                            "is as it was.\r%1")
                                 .arg(error),
                             platform::Buttons::Ok, platform::Icon::Critical,
                             QStringLiteral("Entry Not Deleted"), context_.window);
        return;
    }
    refillList();
}

bool PimController::eventFilter(QObject* watched, QEvent* event) {
    // The hint is a side effect only: the event goes on to the base class, so the buttons still
    // receive their mouse moves.
    if (event->type() == QEvent::MouseMove && rolodex_.contains(watched) && context_.setStatus)
        context_.setStatus(QStringLiteral("Click a letter of the virtual rolodex."));
    return QObject::eventFilter(watched, event);
}
