/*
 * Builds the editor window, fills its list from events.dat and keeps the two in step. The scroll
 * bars hold the date being edited; their signals set the labels, and the month also limits the
 * day. Adding and removing go to the file first and touch the list only when that succeeded, so a
 * failure leaves both as they were and is said in a box. Each list line carries its event's parts
 * as item data, which removal uses instead of taking the text apart.
 */
#include "planner/jubilora_form.h"

#include "core/controls.h"
#include "planner/context_help.h"
#include "planner/ini_key_text.h"
#include "platform/civil_date.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/vb_strings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace planner {

namespace {

// Serves as window title and as title of the error boxes; the trailing blank belongs to it.
const QString caption = QStringLiteral("Jubilora ");
constexpr int helpContext = 14;

// The editor's own month table: the day scroll bar stops at 29 in February in any year.
int longestDay(int month) {
    // Events are yearly, so February 29 has to be selectable in any year. The other months are
    // equally long in every year, which makes 2000 as good as another: month 4 gives 30.
    return month == 2 ? 29 : platform::daysInMonth(2000, month);
}

// Numbers for the item data, counted from Qt::UserRole so that they do not collide with Qt's own
// roles such as the displayed text.
struct EventRole {
    static constexpr int month = Qt::UserRole;
    static constexpr int day = Qt::UserRole + 1;
    static constexpr int description = Qt::UserRole + 2;
};

// A list line, with the event it stands for.
QListWidgetItem* lineOf(const EventsFile::Event& event) {
    // Gives "July 05 - A". The item has no list yet, so the caller owns it until it is put into
    // one.
    auto* item = new QListWidgetItem(event.month + u' ' + event.day + QStringLiteral(" - ") +
                                     event.description);
    item->setData(EventRole::month, event.month);
    item->setData(EventRole::day, event.day);
    item->setData(EventRole::description, event.description);
    return item;
}

// The list is sorted as text, without regard to case, the same in every locale.
bool before(const QString& a, const QString& b) {
    // Strictly less: texts that differ only in case come before each other in neither direction,
    // which the sort needs and which lets addLine place a new line after its equals.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

JubiloraForm::JubiloraForm(platform::ProfileStore& store, const platform::Folders& folders,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), events_(store, EventsFile::pathIn(folders)) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(caption);
    // Closing destroys the window, so it has to be created with new and not be used by its owner
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(6360), twips(4500));

    QFont arial(QStringLiteral("Arial"));
    Label1 = named<QLabel>("Label1", this);
    Label1->setFont(arial);
    Label1->setGeometry(twips(240), twips(240), twips(1455), twips(300));
    Label1->setText(QStringLiteral("January"));
    VScroll1 = named<QScrollBar>("VScroll1", this);
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(twips(1740), twips(180), twips(255), twips(420));
    // The range lifts the value from 0 to 1. No signal is connected yet, so the labels get their
    // January and 01 directly.
    VScroll1->setRange(1, 12);
    Label2 = named<QLabel>("Label2", this);
    Label2->setFont(arial);
    Label2->setGeometry(twips(2160), twips(240), twips(495), twips(300));
    Label2->setText(QStringLiteral("01"));
    VScroll2 = named<QScrollBar>("VScroll2", this);
    VScroll2->setOrientation(Qt::Vertical);
    VScroll2->setGeometry(twips(2700), twips(180), twips(255), twips(420));
    VScroll2->setRange(1, 31);

    auto* Label3 = named<QLabel>("Label3", this);
    Label3->setText(QStringLiteral("Event Description:"));
    Label3->setGeometry(twips(240), twips(780), twips(2700), twips(255));
    Text1 = named<QLineEdit>("Text1", this);
    Text1->setText(QStringLiteral("Happy Anniversary!"));
    Text1->setGeometry(twips(240), twips(1050), twips(4440), twips(315));
    Label3->setBuddy(Text1);
    List1 = named<QListWidget>("List1", this);
    // The list has no label in the window, so assistive tools get its name from here.
    List1->setAccessibleName(QStringLiteral("Events"));
    List1->setGeometry(twips(240), twips(1500), twips(4440), twips(2700));

    auto* add = named<QPushButton>("Command1", this);
    add->setText(QStringLiteral("&Add"));
    auto* remove = named<QPushButton>("Command2", this);
    remove->setText(QStringLiteral("&Remove"));
    auto* close = named<QPushButton>("Command3", this);
    close->setText(QStringLiteral("&Close"));
    auto* show = named<QPushButton>("Command4", this);
    show->setText(QStringLiteral("&Show"));
    // The four buttons stand at 1050, 1530, 2010 and 2490.
    int top = 1050;
    for (QPushButton* b : {add, remove, close, show}) {
        b->setGeometry(twips(4920), twips(top), twips(1215), twips(375));
        top += 480;
    }

    new ContextHelp(this, folders.programFile(QStringLiteral("tavro.hlp")));
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* w :
         {static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(VScroll2),
          static_cast<QWidget*>(Text1), static_cast<QWidget*>(List1), static_cast<QWidget*>(add),
          static_cast<QWidget*>(remove), static_cast<QWidget*>(close)})
        ContextHelp::setContext(w, helpContext);

    connect(VScroll1, &QScrollBar::valueChanged, this, &JubiloraForm::monthChanged);
    connect(VScroll2, &QScrollBar::valueChanged, this, &JubiloraForm::dayChanged);
    connect(add, &QPushButton::clicked, this, &JubiloraForm::addEvent);
    connect(remove, &QPushButton::clicked, this, &JubiloraForm::removeEvent);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The click is passed on as the form's own signal, leaving it to the receiver to show the
    // other window.
    connect(show, &QPushButton::clicked, this, &JubiloraForm::showEventsRequested);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // There may be no screen. The area's own corner is added because it need not begin at 0: from
    // x 100, with 1000 wide and a window of 400, the window goes to 400.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // This also writes the file's counter, so opening the editor can already fail on the writing
    // side; that comes back in counterError, not as a failed result.
    const platform::Result<EventsFile::Listing> listing = events_.load();
    if (!listing) {
        platform::messageBox(listing.error() +
                                 QStringLiteral("\nNo events can be shown or changed."),
                             platform::Buttons::Ok, platform::Icon::Exclamation, caption, this);
        // The window stays open with an empty list.
        return;
    }
    std::vector<QListWidgetItem*> items;
    items.reserve(listing->events.size());
    for (const EventsFile::Event& event : listing->events)
        items.push_back(lineOf(event));
    // Sorted before the items enter the list. Stable, so lines that compare equal keep the order
    // they have in the file.
    std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return before(a->text(), b->text());
    });
    for (QListWidgetItem* item : items)
        List1->addItem(item);
    // The events were read all the same, so the list is filled before this is said.
    if (!listing->counterError.isEmpty())
        platform::messageBox(listing->counterError, platform::Buttons::Ok,
                             platform::Icon::Exclamation, caption, this);
}

int JubiloraForm::month() const {
    return VScroll1->value();
}

int JubiloraForm::day() const {
    return VScroll2->value();
}

void JubiloraForm::setDate(int month, int day) {
    // The month goes first because it sets the day's maximum. From February, setDate(1, 31) raises
    // the limit to 31 before the day is set; the other way round the day would stop at 29.
    VScroll1->setValue(month);
    VScroll2->setValue(day);
}

QStringList JubiloraForm::lines() const {
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out.append(List1->item(i)->text());
    return out;
}

// Runs only when the value really changes. A longer month raises the limit and leaves the day
// alone: 29 in February stays 29 in March.
void JubiloraForm::monthChanged(int month) {
    Label1->setText(platform::englishMonthName(month));
    // Lowering the maximum below the day moves the day, and the day's label follows.
    VScroll2->setMaximum(longestDay(month));
}

void JubiloraForm::dayChanged(int day) {
    // 5 shows as "05" and 15 as " 15", with the blank Str puts before a number. This is for
    // display only; addEvent forms the day again without the blank.
    Label2->setText(day < 10 ? EventsFile::dayText(day) : platform::Str(day));
}

void JubiloraForm::addLine(const EventsFile::Event& event) {
    QListWidgetItem* item = lineOf(event);
    // After the lines that sort before it or with it.
    int low = 0, high = List1->count();
    // Halves the range until low is the first line that sorts after the new one. With April,
    // January and July in the list, a second January line tests row 1, moves low to 2, then tests
    // July and stops at 2. The list must already be sorted by before().
    while (low < high) {
        const int mid = (low + high) / 2;
        if (before(item->text(), List1->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    List1->insertItem(low, item);
}

void JubiloraForm::addEvent() {
    // The date from the scroll bars' values, not read back from the labels.
    const QString month = platform::englishMonthName(VScroll1->value());
    // Always two digits and no blank, because month and day together form the date key: March and
    // 15 give "March15".
    const QString day = EventsFile::dayText(VScroll2->value());
    const QString description = Text1->text();
    if (const platform::Status added = events_.add(month, day, description); !added) {
        platform::messageBox(added.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    // The line must carry the description as the file holds it, since removeEvent hands it back to
    // find the key: "  Pi  " is listed as "Pi".
    addLine({month, day, keyText(description)});
}

void JubiloraForm::removeEvent() {
    QListWidgetItem* item = List1->currentItem();
    // A list can have a current line that is not selected; removing that one would surprise the
    // user, so it counts as no choice.
    if (!item || !item->isSelected())
        return;
    // The item is used again after the answer, so nothing may clear or refill the list while the
    // box is open.
    if (platform::messageBox(QStringLiteral("Are you sure you wish to remove this entry?"),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("Remove Event?"), this) != platform::Answer::Yes)
        return;
    const platform::Status removed = events_.remove(item->data(EventRole::month).toString(),
                                                    item->data(EventRole::day).toString(),
                                                    item->data(EventRole::description).toString());
    // The line stays, because the event is still to be taken as stored.
    if (!removed) {
        platform::messageBox(removed.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    // Deleting the item also takes it out of the list widget.
    delete item;
}

} // namespace planner
