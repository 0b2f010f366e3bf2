/*
 * Builds the calendar's widgets and turns clicks into changes of the shared plannerDate. A command
 * changes the date first, then redraws the buttons and captions it affects, and emits dayChosen
 * last, so a listener finds the date and the display already in step. The month and year moves all
 * end in showKeptDay. grid_ remembers which day each button stands for, and both clicks and focus
 * go by it. Construction fills in no date: SetCalendarMonth and then FillMonthGrid do that, and
 * the arrows arrive through placeArrows.
 */
#include "planner/month_calendar_view.h"

#include "core/app_state.h"
#include "core/controls.h"
#include "core/design_face.h"
#include "platform/civil_date.h"
#include "platform/clock.h"
#include "platform/vb_strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using planner::MonthCalendar;

// Keeps a reference to the state, which must therefore outlive the view.
MonthCalendarView::MonthCalendarView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("calendarPanel"));
    build();
}

void MonthCalendarView::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* heading = new QHBoxLayout;
    Command1 = named<QPushButton>("Command1", QStringLiteral("&Today"));
    Command1->setToolTip(QStringLiteral("Brings Calendar to Today"));
    connect(Command1, &QPushButton::clicked, this, &MonthCalendarView::showToday);
    heading->addWidget(Command1);
    TextMonth = named<QLabel>("TextMonth");
    Yr = named<QLabel>("Yr");
    {
        QFont f = TextMonth->font();
        f.setPointSize(12);
        TextMonth->setFont(f);
        QPalette red = TextMonth->palette();
        red.setColor(QPalette::WindowText, QColor(128, 0, 0));
        TextMonth->setPalette(red);
        QPalette blue = Yr->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
        Yr->setPalette(blue);
    }
    Mnth = named<QLabel>("Mnth");
    // Mnth and Label3 stay hidden, but drawDateCaptions still keeps their text up to date.
    Mnth->hide();
    Label3 = named<QLabel>("Label3");
    Label3->hide();
    // The month's name and the year keep the light face their colours were chosen for.
    auto* titlePlate = named<QWidget>("calendarTitle");
    auto* title = new QVBoxLayout(titlePlate);
    title->setContentsMargins(2, 0, 2, 0);
    title->setSpacing(0);
    title->addWidget(TextMonth, 0, Qt::AlignHCenter);
    title->addWidget(Yr, 0, Qt::AlignHCenter);
    design::lightFaceOnDarkDesktop(titlePlate);
    heading->addStretch();
    heading->addWidget(titlePlate);
    heading->addWidget(Mnth);
    heading->addWidget(Label3);
    heading->addStretch();
    // Month arrows above, year arrows below, back on the left (placeArrows).
    arrows_ = new QGridLayout;
    arrows_->setSpacing(0);
    heading->addLayout(arrows_);
    column->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    const char* weekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    // The headings keep their old names: Label2 (8), (7), then (9) to (13).
    const int headingIndex[] = {8, 7, 9, 10, 11, 12, 13};
    for (int c = 0; c < 7; ++c) {
        auto* l =
            named<QLabel>(controlName("Label2", headingIndex[c]), QString::fromLatin1(weekdays[c]));
        l->setAlignment(Qt::AlignCenter);
        if (c == 0 || c == 6) {
            QPalette red = l->palette();
            red.setColor(QPalette::WindowText, QColor(128, 0, 0));
            l->setPalette(red);
        }
        design::lightFaceOnDarkDesktop(l);
        grid->addWidget(l, 0, c);
    }
    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        DAYs[i] = named<QPushButton>(controlName("DAYs", i));
        DAYs[i]->setFixedSize(28, 20);
        connect(DAYs[i], &QPushButton::clicked, this, [this, i] { clickDay(i); });
        // Row 0 holds the weekday letters, so the days start at row 1: button 36 goes to row 6,
        // column 1.
        grid->addWidget(DAYs[i], 1 + i / 7, i % 7);
    }
    column->addLayout(grid);

    auto* months = new QHBoxLayout;
    months->setSpacing(0);
    const char* initials = "JFMAMJJASOND";
    for (int m = 0; m < 12; ++m) {
        Command3[m] = named<QPushButton>(controlName("Command3", m), QString(QChar(initials[m])));
        Command3[m]->setFixedSize(17, 21);
        // The initials repeat (J, M and A), so only the accessible name tells January from June
        // and July.
        Command3[m]->setAccessibleName(MonthCalendar::monthName(m + 1));
        connect(Command3[m], &QPushButton::clicked, this, [this, m] { clickMonth(m); });
        months->addWidget(Command3[m]);
    }
    months->addStretch();
    column->addLayout(months);
}

// Draws the three captions from the date and the two plain flags. For 30 April 1995 with both
// flags off, Yr is " 1995", Mnth " 4" and Label3 " 4/ 30/95"; with plainShortDay_ on, Label3
// becomes " 4/30/95".
void MonthCalendarView::drawDateCaptions() {
    const PlannerDate& date = state_.plannerDate;
    const QString year = plainYear_ ? QString::number(date.year) : platform::Str(date.year);
    Yr->setText(year);
    Mnth->setText(platform::Str(date.month));
    const QString day = plainShortDay_ ? QString::number(date.day) : platform::Str(date.day);
    Label3->setText(MonthCalendar::shortDate(date.month, day, year));
}

// Leaves grid_ and the day buttons as they were, so FillMonthGrid must follow before a day is
// focused or clicked.
void MonthCalendarView::SetCalendarMonth() {
    const platform::CivilDate today = platform::clock().today();
    state_.plannerDate = PlannerDate{today.year, today.month, today.day};
    plainYear_ = false;
    plainShortDay_ = true;
    drawDateCaptions();
    // The short name stands only until FillMonthGrid writes the full one.
    TextMonth->setText(MonthCalendar::monthAbbreviation(today.month));
}

// Takes month and year from plannerDate, so the date must be set first. A month number without a
// name leaves the old name standing.
void MonthCalendarView::FillMonthGrid() {
    const PlannerDate& date = state_.plannerDate;
    if (const QString name = MonthCalendar::monthName(date.month); !name.isEmpty())
        TextMonth->setText(name);
    // Kept as a member because clickDay and focusDay look days up here, not in the button
    // captions.
    grid_ = MonthCalendar::grid(date.year, date.month);
    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        DAYs[i]->setText(grid_[i] ? platform::Str(grid_[i]) : QString());
        DAYs[i]->setEnabled(grid_[i] != 0);
        // A screen reader says the whole date: "Monday, 28 December 2026".
        DAYs[i]->setAccessibleName(
            grid_[i] ? QStringLiteral("%1, %2 %3 %4")
                           .arg(MonthCalendar::weekdayName(i % 7 + 1), QString::number(grid_[i]),
                                MonthCalendar::monthName(date.month), QString::number(date.year))
                     : QString());
    }
}

// Reads the arrows row by row from the layout, which gives Command5, Command4, Command7, Command6
// whatever order they were handed over in. Before placeArrows has run, the list has no arrows.
QList<QWidget*> MonthCalendarView::readingOrder() const {
    QList<QWidget*> order{Command1};
    for (int row = 0; row < arrows_->rowCount(); ++row)
        for (int column = 0; column < arrows_->columnCount(); ++column)
            if (const QLayoutItem* item = arrows_->itemAtPosition(row, column);
                item && item->widget())
                order.append(item->widget());
    for (QPushButton* day : DAYs)
        order.append(day);
    for (QPushButton* month : Command3)
        order.append(month);
    return order;
}

void MonthCalendarView::focusDay(int day) {
    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        // The test for 0 keeps a call with day 0 from focusing an empty button.
        if (grid_[i] != 0 && grid_[i] == day) {
            DAYs[i]->setFocus();
            return;
        }
    }
}

// Buttons with other names are passed over. Hand each arrow over only once: a second call would
// connect it again, and one click would then move two steps.
void MonthCalendarView::placeArrows(const QList<QToolButton*>& arrows) {
    struct Arrow {
        const char* name;
        int row, column;
        void (MonthCalendarView::*command)();
    };
    static constexpr Arrow places[] = {{"Command5", 0, 0, &MonthCalendarView::backMonth},
                                       {"Command4", 0, 1, &MonthCalendarView::advanceMonth},
                                       {"Command7", 1, 0, &MonthCalendarView::backYear},
                                       {"Command6", 1, 1, &MonthCalendarView::advanceYear}};
    for (QToolButton* b : arrows) {
        for (const Arrow& a : places) {
            if (b->objectName() != QLatin1StringView(a.name))
                continue;
            b->setFixedSize(18, 18);
            b->setIconSize(QSize(14, 14));
            arrows_->addWidget(b, a.row, a.column);
            connect(b, &QToolButton::clicked, this, a.command);
            b->setEnabled(true);
        }
    }
}

int MonthCalendarView::dayButtonIndex(const QWidget* widget) const {
    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        if (DAYs[i] == widget)
            return i;
    }
    return -1;
}

// The order matters: SetCalendarMonth sets the date FillMonthGrid reads, and FillMonthGrid fills
// the grid_ that focusDay searches.
void MonthCalendarView::showToday() {
    emit plannerViewWanted();
    SetCalendarMonth();
    FillMonthGrid();
    focusDay(state_.plannerDate.day);
    emit dayChosen();
}

// Month and year do not change here, so the grid is not rebuilt. In July 1995 button 6 chooses the
// 1st, while button 5 returns false before any signal is sent or the date is touched.
bool MonthCalendarView::clickDay(int index) {
    if (index < 0 || index >= MonthCalendar::buttonCount || grid_[index] == 0)
        return false; // an empty button names no day
    emit plannerViewWanted();
    state_.plannerDate.day = grid_[index];
    DAYs[index]->setFocus();
    // Only the day's form is reset; plainYear_ stays because the year is the same.
    plainShortDay_ = false;
    drawDateCaptions();
    emit dayChosen();
    return true;
}

// Changes the month within the shown year, so the year caption keeps its present form.
void MonthCalendarView::clickMonth(int index) {
    if (index < 0 || index > 11)
        return;
    emit plannerViewWanted();
    state_.plannerDate.month = index + 1;
    showKeptDay();
}

// The year moves with the month: December 1995 becomes January 1996. The date is written back
// whole before showKeptDay reads it.
void MonthCalendarView::advanceMonth() {
    PlannerDate& date = state_.plannerDate;
    const auto next = MonthCalendar::nextMonth({date.year, date.month});
    date.year = next.year;
    date.month = next.month;
    // The blank returns to the year even at a limit; only the year arrows drop it.
    plainYear_ = false;
    showKeptDay();
}

void MonthCalendarView::backMonth() {
    PlannerDate& date = state_.plannerDate;
    const auto previous = MonthCalendar::previousMonth({date.year, date.month});
    date.year = previous.year;
    date.month = previous.month;
    plainYear_ = false;
    showKeptDay();
}

// From 8999 the step gives 9000 with atLimit set, so the caption is "9000" without a blank.
void MonthCalendarView::advanceYear() {
    const MonthCalendar::YearStep step = MonthCalendar::nextYear(state_.plannerDate.year);
    state_.plannerDate.year = step.year;
    plainYear_ = step.atLimit;
    showKeptDay();
}

void MonthCalendarView::backYear() {
    const MonthCalendar::YearStep step = MonthCalendar::previousYear(state_.plannerDate.year);
    state_.plannerDate.year = step.year;
    plainYear_ = step.atLimit;
    showKeptDay();
}

// Needs the new month and year already in plannerDate. The grid comes first because focusDay
// searches it, and the day is cut before it is focused. The shortened day is stored: from 31
// January 1995 a move to February gives the 28th, and a further move to March stays on the 28th.
void MonthCalendarView::showKeptDay() {
    FillMonthGrid();
    PlannerDate& date = state_.plannerDate;
    // The day stays where the month has it, else the month's last day.
    date.day = MonthCalendar::keptDay(date.year, date.month, date.day);
    focusDay(date.day);
    plainShortDay_ = false;
    drawDateCaptions();
    emit dayChosen();
}
