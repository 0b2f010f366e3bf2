/*
 * Shows today's events in a window and puts reminder lines into today's planner page. The
 * constructor builds the widgets and ends with load, which asks announceEvents for the list and
 * the new page text, then hands that text either to the planner view or to the day file. Printing
 * works from the rows in the list, not from the file, so it puts out what the window shows. The
 * editor is not opened here: its button just emits a signal.
 */
#include "planner/events_today_form.h"

#include "core/controls.h"
#include "core/design_face.h"
#include "planner/day_file.h"
#include "planner/jubilora_events.h"
#include "planner/planner_dates.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace planner {

namespace {

const QString caption = QStringLiteral("Events for Today:");
const QString noEvents = QStringLiteral("No Events Today.");
// What the planner shows for a day without a stored page.
const QString emptyPage = QStringLiteral("Events of the Day:");

} // namespace

EventsTodayForm::EventsTodayForm(platform::ProfileStore& store, platform::Folders folders,
                                 ShownPage shown, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), folders_(std::move(folders)),
      shown_(std::move(shown)) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(caption);
    // Closing deletes the window, so one that can be closed has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(6000), twips(3900));
    // The blue heading and the red list were drawn on the light desktop.
    design::lightFaceOnDarkDesktop(this);

    const QString heading = QStringLiteral("Events and Occasions Occurring Today:");
    QFont headingFont = font();
    headingFont.setPointSizeF(12);
    headingFont.setBold(true);
    auto* Label1 = named<QLabel>("Label1", this);
    Label1->setText(heading);
    Label1->setFont(headingFont);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Label1->setGeometry(twips(240), twips(180), twips(5500), twips(375));
    // The shadow: the same heading in cyan, 10 twips right and 5 twips up, drawn over it.
    auto* Label2 = named<QLabel>("Label2", this);
    Label2->setText(heading);
    Label2->setFont(headingFont);
    Label2->setStyleSheet(QStringLiteral("color: cyan; background: transparent;"));
    // A pixel is 15 twips at 96 dpi, so 10 twips rounds to one pixel and 5 twips to none.
    Label2->setGeometry(twips(240) + 1, twips(180), twips(5500), twips(375));
    Label2->raise();

    List1 = named<QListWidget>("List1", this);
    List1->setAccessibleName(heading);
    List1->setGeometry(twips(240), twips(720), twips(5500), twips(2160));
    // Red text; the box's background stays the window's (white on the light face).
    QPalette red = List1->palette();
    red.setColor(QPalette::Text, Qt::red);
    List1->setPalette(red);

    auto* close = named<QPushButton>("Command1", this);
    close->setText(QStringLiteral("&Close"));
    auto* jubilora = named<QPushButton>("Command2", this);
    jubilora->setText(QStringLiteral("&Jubilora"));
    auto* print = named<QPushButton>("Command3", this);
    print->setText(QStringLiteral("&Print"));
    int left = 240;
    // Each step is the button width of 1215 plus a gap of 225, which puts the left edges at 240,
    // 1680 and 3120.
    for (QPushButton* b : {close, jubilora, print}) {
        b->setGeometry(twips(left), twips(3060), twips(1215), twips(375));
        left += 1440;
    }
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(jubilora, &QPushButton::clicked, this, &EventsTodayForm::jubiloraRequested);
    connect(print, &QPushButton::clicked, this, &EventsTodayForm::printEvents);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Just under the main window's menu bar.
    if (parent) {
        const QRect main = parent->frameGeometry();
        move(main.left() + twips(50), main.top() + twips(620));
    }
    // Comes last because it fills List1 and may show a message box over this window.
    load();
}

void EventsTodayForm::load() {
    const platform::CivilDate today = platform::clock().today();
    // The functions in ShownPage may be unset, and calling an empty std::function throws, so all
    // three are checked before date is called.
    const bool showsToday = shown_.date && shown_.text && shown_.setText && shown_.date() == today;
    const QString todaysFile = dayFilePath(folders_, today);
    const QString page =
        showsToday ? shown_.text() : DayFile::read(store_, todaysFile).value_or(emptyPage);

    EventsFile events(store_, EventsFile::pathIn(folders_));
    const platform::Result<TodaysEvents> found = announceEvents(events, today, page);
    if (!found) {
        // The row goes in before the message, so the list is not blank while the box is up. The
        // page stays as it was.
        List1->addItem(noEvents);
        platform::messageBox(found.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    // These are the bare descriptions; the "Today: " prefix goes only into the page.
    List1->addItems(found->today);
    if (List1->count() == 0)
        List1->addItem(noEvents);
    if (!found->changed)
        return;
    if (showsToday) {
        // setText stores the page itself, so writing the day file here too would be a second
        // store.
        shown_.setText(found->page);
        return;
    }
    const platform::Status stored = DayFile::write(store_, todaysFile, calendarFilePath(folders_),
                                                   longDate(today), found->page);
    if (!stored)
        platform::messageBox(stored.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
}

QStringList EventsTodayForm::lines() const {
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out.append(List1->item(i)->text());
    return out;
}

void EventsTodayForm::print(const QStringList& lines, const platform::CivilDate& today,
                            PrintSurface& surface) {
    LinePrinter out(surface);
    out.setFont({QString(), 13, true});
    out.printLine(QStringLiteral("Events and Occasions for ") + monthDayYear(today));
    out.skip(0.3);
    for (const QString& line : lines)
        out.printLine(line);
}

void EventsTodayForm::printEvents() {
    // Rows and date are read before the job starts. The function passed on holds them by
    // reference, so printDocument has to call it before it returns. On a day without events the
    // placeholder row is printed too.
    const QStringList shown = lines();
    const platform::CivilDate today = platform::clock().today();
    printDocument(this, printer_, caption,
                  [&](PrintSurface& surface) { print(shown, today, surface); });
}

} // namespace planner
