#include "planner/jubilora_form.h"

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

constexpr int px(int twips) {
    return twips / 15;
}

template <typename W> W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

const QString caption = QStringLiteral("Jubilora ");
constexpr int helpContext = 14;

// The editor's own month table: the day scroll bar stops at 29 in February in any year.
int longestDay(int month) {
    return month == 2 ? 29 : platform::daysInMonth(2000, month);
}

struct EventRole {
    static constexpr int month = Qt::UserRole;
    static constexpr int day = Qt::UserRole + 1;
    static constexpr int description = Qt::UserRole + 2;
};

// A list line, with the event it stands for.
QListWidgetItem* lineOf(const EventsFile::Event& event) {
    auto* item = new QListWidgetItem(event.month + u' ' + event.day + QStringLiteral(" - ") +
                                     event.description);
    item->setData(EventRole::month, event.month);
    item->setData(EventRole::day, event.day);
    item->setData(EventRole::description, event.description);
    return item;
}

// The list is sorted as text, without regard to case, the same in every locale.
bool before(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

Form7::Form7(platform::ProfileStore& store, const platform::Folders& folders, QWidget* parent)
    : QWidget(parent, Qt::Window), events_(store, EventsFile::pathIn(folders)) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(6360), px(4500));

    QFont arial(QStringLiteral("Arial"));
    Label1 = named<QLabel>(this, "Label1");
    Label1->setFont(arial);
    Label1->setGeometry(px(240), px(240), px(1455), px(300));
    Label1->setText(QStringLiteral("January"));
    VScroll1 = named<QScrollBar>(this, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(px(1740), px(180), px(255), px(420));
    VScroll1->setRange(1, 12);
    Label2 = named<QLabel>(this, "Label2");
    Label2->setFont(arial);
    Label2->setGeometry(px(2160), px(240), px(495), px(300));
    Label2->setText(QStringLiteral("01"));
    VScroll2 = named<QScrollBar>(this, "VScroll2");
    VScroll2->setOrientation(Qt::Vertical);
    VScroll2->setGeometry(px(2700), px(180), px(255), px(420));
    VScroll2->setRange(1, 31);

    auto* Label3 = named<QLabel>(this, "Label3");
    Label3->setText(QStringLiteral("Event Description:"));
    Label3->setGeometry(px(240), px(780), px(2700), px(255));
    Text1 = named<QLineEdit>(this, "Text1");
    Text1->setText(QStringLiteral("Happy Anniversary!"));
    Text1->setGeometry(px(240), px(1050), px(4440), px(315));
    List1 = named<QListWidget>(this, "List1");
    List1->setGeometry(px(240), px(1500), px(4440), px(2700));

    auto* add = named<QPushButton>(this, "Command1");
    add->setText(QStringLiteral("&Add"));
    auto* remove = named<QPushButton>(this, "Command2");
    remove->setText(QStringLiteral("&Remove"));
    auto* close = named<QPushButton>(this, "Command3");
    close->setText(QStringLiteral("&Close"));
    auto* show = named<QPushButton>(this, "Command4");
    show->setText(QStringLiteral("&Show"));
    int top = 1050;
    for (QPushButton* b : {add, remove, close, show}) {
        b->setGeometry(px(4920), px(top), px(1215), px(375));
        top += 480;
    }

    new ContextHelp(this, folders.programFile(QStringLiteral("tavro.hlp")));
    for (QWidget* w :
         {static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(VScroll2),
          static_cast<QWidget*>(Text1), static_cast<QWidget*>(List1), static_cast<QWidget*>(add),
          static_cast<QWidget*>(remove), static_cast<QWidget*>(close)})
        ContextHelp::setContext(w, helpContext);

    connect(VScroll1, &QScrollBar::valueChanged, this, &Form7::monthChanged);
    connect(VScroll2, &QScrollBar::valueChanged, this, &Form7::dayChanged);
    connect(add, &QPushButton::clicked, this, &Form7::addEvent);
    connect(remove, &QPushButton::clicked, this, &Form7::removeEvent);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(show, &QPushButton::clicked, this, &Form7::showEventsRequested);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    const platform::Result<EventsFile::Listing> listing = events_.load();
    if (!listing) {
        platform::messageBox(listing.error() +
                                 QStringLiteral("\nNo events can be shown or changed."),
                             platform::Buttons::Ok, platform::Icon::Exclamation, caption, this);
        return;
    }
    std::vector<QListWidgetItem*> items;
    items.reserve(listing->events.size());
    for (const EventsFile::Event& event : listing->events)
        items.push_back(lineOf(event));
    std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return before(a->text(), b->text());
    });
    for (QListWidgetItem* item : items)
        List1->addItem(item);
    if (!listing->counterError.isEmpty())
        platform::messageBox(listing->counterError, platform::Buttons::Ok,
                             platform::Icon::Exclamation, caption, this);
}

int Form7::month() const {
    return VScroll1->value();
}

int Form7::day() const {
    return VScroll2->value();
}

void Form7::setDate(int month, int day) {
    VScroll1->setValue(month);
    VScroll2->setValue(day);
}

QStringList Form7::lines() const {
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out.append(List1->item(i)->text());
    return out;
}

void Form7::monthChanged(int month) {
    Label1->setText(platform::englishMonthName(month));
    // Lowering the maximum below the day moves the day, and the day's label follows.
    VScroll2->setMaximum(longestDay(month));
}

void Form7::dayChanged(int day) {
    Label2->setText(day < 10 ? EventsFile::dayText(day) : platform::Str(day));
}

void Form7::addLine(const EventsFile::Event& event) {
    QListWidgetItem* item = lineOf(event);
    // After the lines that sort before it or with it.
    int low = 0, high = List1->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (before(item->text(), List1->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    List1->insertItem(low, item);
}

void Form7::addEvent() {
    // The date from the scroll bars' values, not read back from the labels.
    const QString month = platform::englishMonthName(VScroll1->value());
    const QString day = EventsFile::dayText(VScroll2->value());
    const QString description = Text1->text();
    if (const platform::Status added = events_.add(month, day, description); !added) {
        platform::messageBox(added.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    addLine({month, day, keyText(description)});
}

void Form7::removeEvent() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    if (platform::messageBox(QStringLiteral("Are you sure you wish to remove this entry?"),
                             platform::Buttons::YesNo, platform::Icon::Question,
                             QStringLiteral("Remove Event?"), this) != platform::Answer::Yes)
        return;
    const platform::Status removed = events_.remove(item->data(EventRole::month).toString(),
                                                    item->data(EventRole::day).toString(),
                                                    item->data(EventRole::description).toString());
    if (!removed) {
        platform::messageBox(removed.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    delete item;
}

} // namespace planner
