#include "planner/planner_view.h"

#include "core/app_state.h"
#include "core/controls.h"
#include "core/keyboard.h"
#include "core/text_box.h"
#include "planner/day_file.h"
#include "planner/month_calendar.h"
#include "planner/month_calendar_view.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

using planner::DayFile;
using planner::MonthCalendar;

namespace {

const QString eventsOfTheDay = QStringLiteral("Events of the Day:");
const QString todaysEvents = QStringLiteral("Today's Events:");

// The text box keeps LF lines; the page is CR LF text.
QString toWidgetText(const QString& page) {
    QString text = page;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The box's text as it holds it: toPlainText() would turn no-break spaces into blanks.
QString widgetText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

QString fromWidgetText(const QString& text) {
    QString page = text;
    page.replace(u'\n', QStringLiteral("\r\n"));
    return page;
}

} // namespace

PlannerView::PlannerView(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QWidget(parent), state_(state), store_(store) {
    setObjectName(QStringLiteral("plannerView"));
    build();
    shownText_ = widgetText(Text1);
    page_ = fromWidgetText(shownText_);
    connect(Text1, &QPlainTextEdit::textChanged, this, &PlannerView::text1Changed);

    calendar_ = new MonthCalendarView(state_, this);
    connect(calendar_, &MonthCalendarView::plannerViewWanted, this,
            &PlannerView::plannerViewWanted);
    connect(calendar_, &MonthCalendarView::dayChosen, this, &PlannerView::ShowPlannerDay);
}

void PlannerView::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QHBoxLayout;
    // Label7 is the caption's shadow, lying under Label6 as in the old layout.
    Label6 = named<QLabel>("Label6", QStringLiteral("Daily Planner:"));
    Label7 = named<QLabel>("Label7", QStringLiteral("Daily Planner:"));
    Label7->setStyleSheet(QStringLiteral("color: transparent"));
    Label1 = named<QLabel>("Label1");
    auto* caption = new QGridLayout;
    caption->addWidget(Label7, 0, 0);
    caption->addWidget(Label6, 0, 0);
    heading->addLayout(caption);
    heading->addStretch();
    heading->addWidget(Label1);
    column->addLayout(heading);
    Text1 = named<TextBox>("Text1");
    tabMovesFocus(Text1);
    Label6->setBuddy(Text1); // what a screen reader calls the page
    column->addWidget(Text1, 1);
}

// ---- The page and its day file

void PlannerView::setPlannerText(const QString& page) {
    if (page == page_)
        return;
    page_ = page;
    shownText_ = toWidgetText(page);
    assigning_ = true;
    Text1->setPlainText(shownText_);
    assigning_ = false;
    storePage();
}

void PlannerView::text1Changed() {
    if (assigning_)
        return;
    // The text box reports a change for every assignment, even of the same text.
    const QString text = widgetText(Text1);
    if (text == shownText_)
        return;
    shownText_ = text;
    page_ = fromWidgetText(text);
    storePage();
}

void PlannerView::storePage() {
    // An emptied page is stored empty too: keeping its last character would bring back text
    // the user deleted.
    const PlannerDate& d = state_.plannerDate;
    const QString path = DayFilePath();
    const platform::Status stored =
        DayFile::write(store_, path, state_.calendarFile(),
                       MonthCalendar::longDate(d.year, d.month, d.day), page_);
    if (stored) {
        failureTold_ = false;
        if (unsaved_.remove(path) && unsaved_.isEmpty())
            emit statusChanged(QStringLiteral("The planner page is saved."));
        return;
    }
    // Every keystroke stores the page; one box says so, the status line keeps saying it, and
    // the text stays to be stored with the next change.
    unsaved_.insert(path, page_);
    emit statusChanged(QStringLiteral("The planner page could not be saved."));
    if (failureTold_)
        return;
    failureTold_ = true;
    platform::messageBox(
        QStringLiteral("The planner page could not be saved.\r%1").arg(stored.error()),
        platform::Buttons::Ok, platform::Icon::Exclamation, QString(), window());
}

QString PlannerView::DayFilePath() const {
    const PlannerDate& d = state_.plannerDate;
    return state_.folders.programFile(DayFile::fileName(
        MonthCalendar::monthName(d.month), MonthCalendar::longDate(d.year, d.month, d.day),
        QString::number(d.year)));
}

void PlannerView::drawLongDate() {
    const PlannerDate& d = state_.plannerDate;
    Label1->setText(MonthCalendar::longDate(d.year, d.month, d.day));
}

void PlannerView::loadTodaysPage() {
    const platform::CivilDate today = platform::clock().today();
    state_.plannerDate = PlannerDate{today.year, today.month, today.day};
    drawLongDate();
    setPlannerText(DayFile::read(store_, DayFilePath()).value_or(todaysEvents));
}

void PlannerView::ShowPlannerDay() {
    drawLongDate();
    const auto unsaved = unsaved_.constFind(DayFilePath());
    setPlannerText(unsaved != unsaved_.cend()
                       ? *unsaved
                       : DayFile::read(store_, DayFilePath()).value_or(eventsOfTheDay));

    // An empty page gets the time slots when the settings say so.
    if (page_ == eventsOfTheDay || page_.size() < 18 || page_ == todaysEvents) {
        const QString always = store_.readString(state_.settingsFile(), QStringLiteral("Time"),
                                                 QStringLiteral("Always"), QStringLiteral("0"));
        if (platform::Val(always) == 1)
            InsertTimes();
    }
}

void PlannerView::InsertTimes() {
    auto hour = [this](const char* key) {
        return planner::slotHour(store_.readString(state_.settingsFile(), QStringLiteral("Time"),
                                                   QString::fromLatin1(key), QString()));
    };
    const bool twentyFour = twentyFourHour_ && twentyFourHour_();
    // Each slot is a change of the page, stored as it is made.
    for (const QString& piece : planner::insertTimesPieces(hour("Start"), hour("End"), twentyFour))
        setPlannerText(page_ + piece);
}

void PlannerView::addQuickEntry(planner::QuickEntry entry, const QString& entryName) {
    emit plannerViewWanted();
    for (const QString& piece :
         planner::quickEntryPieces(entry, store_, state_.LetterFilePath, entryName))
        setPlannerText(page_ + piece);
}

QFont PlannerView::textFont() const {
    return Text1->font();
}

QColor PlannerView::textColour() const {
    return Text1->palette().color(QPalette::Text);
}

void PlannerView::showEventsForToday() {
    emit eventsForTodayWanted();
}
