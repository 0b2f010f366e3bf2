/*
 * Lays out seven day panels and fills them from one array of days, which the print button uses as
 * well. Stepping back or forward moves the start by one day and reads the whole week again through
 * showFrom. The labels are created once and only their texts change, so showFrom may run only
 * after the constructor has filled the three label arrays.
 */
#include "planner/week_view_form.h"

#include "core/controls.h"
#include "core/design_face.h"
#include "planner/context_help.h"
#include "platform/message_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

namespace planner {

namespace {

// Twips to pixels at 96 dpi.
// Dragged to 9720 twips wide (7335 high) or more, the window snaps back to 10 twips less; in
// whole pixels that is a largest size.
constexpr int widestWidth = 9710 / 15;
// Whole division rounds down: 9710 / 15 gives 647 and 7325 / 15 gives 488 pixels.
constexpr int highestHeight = 7325 / 15;

// Four panels stand in the upper row and three in the lower. Each is 2175 twips wide, so the upper
// ones, 2400 apart, leave gaps of 225; the last lower one ends at 8415, left of the buttons at
// 8640.
constexpr int columnLeft[WeekView::dayCount] = {120, 2520, 4920, 7320, 960, 3600, 6240};
constexpr int columnTop(int k) {
    // An upper panel ends at 480 + 2895 = 3375 twips, so the lower row at 3480 clears it.
    return k < 4 ? 0 : 3480;
}

// Works on a copy for the labels; the stored page keeps its CR LF ends, on which the printout
// splits its lines.
QString widgetText(const QString& page) {
    QString text = page;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Takes the name as a QString because the panel labels' names are computed. The parent owns the
// new widget.
template <typename W> W* named(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

WeekViewForm::WeekViewForm(platform::ProfileStore& store, platform::Folders folders,
                           platform::CivilDate first, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      store_(store), folders_(std::move(folders)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Week at a Glance..."));
    // Closing deletes the form, so an instance that will be closed must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The opening size, 638 by 460 pixels at 15 twips each, lies within the maximum set next.
    resize(twips(9570), twips(6900));
    setMaximumSize(widestWidth, highestHeight);

    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(8.25);
    captionFont.setBold(true);
    QFont textFont = font();
    textFont.setPointSizeF(6.75);
    // The captions and day texts stand on light grey on any desktop; the blue weekday names
    // take a light face where the desktop is dark.
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));

    for (int k = 0; k < WeekView::dayCount; ++k) {
        const int left = twips(columnLeft[k]), top = columnTop(k);
        // The names follow the index: for k = 2 the caption is Label10, the weekday Label15_2 and
        // the page Label3. Changing the order of creation does not change them.
        QLabel* caption = named<QLabel>(this, QStringLiteral("Label%1").arg(8 + k));
        caption->setGeometry(left, twips(top), twips(2175), twips(255));
        caption->setFont(captionFont);
        design::keepLightFace(caption);
        captions_[k] = caption;

        QLabel* weekday = named<QLabel>(this, QStringLiteral("Label15_%1").arg(k));
        weekday->setGeometry(left, twips(top + 240), twips(2175), twips(255));
        weekday->setAlignment(Qt::AlignCenter);
        weekday->setPalette(blue);
        design::lightFaceOnDarkDesktop(weekday);
        weekday->setText(QStringLiteral("Day"));
        weekdays_[k] = weekday;

        QLabel* text = named<QLabel>(this, QStringLiteral("Label%1").arg(1 + k));
        text->setGeometry(left, twips(top + 480), twips(2175), twips(2895));
        text->setFont(textFont);
        design::keepLightFace(text);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Long lines wrap on the screen, while the printout leaves them unwrapped.
        text->setWordWrap(true);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The page is shown as written; by default a label guesses the format and could take text
        // with tags as rich text.
        text->setTextFormat(Qt::PlainText);
        texts_[k] = text;
    }

    auto* print = named<QToolButton>(this, QStringLiteral("TButton1"));
    print->setGeometry(twips(8640), twips(3840), twips(735), twips(615));
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    print->setText(QStringLiteral("Print")); // shown where the icon theme has no printer
    print->setToolTip(QStringLiteral("Print"));
    auto* close = named<QPushButton>(this, QStringLiteral("Command1"));
    close->setText(QStringLiteral("&Close"));
    close->setGeometry(twips(8640), twips(4560), twips(735), twips(495));
    auto* back = named<QPushButton>(this, QStringLiteral("Command2"));
    back->setText(QStringLiteral("<< Day"));
    back->setGeometry(twips(8640), twips(5280), twips(735), twips(360));
    auto* forward = named<QPushButton>(this, QStringLiteral("Command3"));
    forward->setText(QStringLiteral(">> Day"));
    forward->setGeometry(twips(8640), twips(5640), twips(735), twips(360));
    auto* helpButton = named<QToolButton>(this, QStringLiteral("ToolButton1"));
    helpButton->setGeometry(twips(8800), twips(6000), twips(375), twips(375));
    helpButton->setIcon(QIcon::fromTheme(QStringLiteral("help-contextual")));
    helpButton->setText(QStringLiteral("?"));
    helpButton->setToolTip(QStringLiteral("Help"));

    help_ = new ContextHelp(this, folders_.programFile(QStringLiteral("tavro.hlp")));
    // The topic of the menu command that opens the view.
    ContextHelp::setContext(this, 12);

    connect(print, &QToolButton::clicked, this, &WeekViewForm::printWeek);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(back, &QPushButton::clicked, this, &WeekViewForm::backDay);
    connect(forward, &QPushButton::clicked, this, &WeekViewForm::forwardDay);
    connect(helpButton, &QToolButton::clicked, help_, &ContextHelp::start);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The area's own origin is added, since it need not start at 0,0.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Must come after the loop above, because it writes to the labels stored there.
    showFrom(first);
}

void WeekViewForm::showFrom(const platform::CivilDate& first) {
    // Replaces all seven days at once, so days_ matches what the labels show and printing needs no
    // second read.
    days_ = WeekView::days(store_, folders_, first);
    for (int k = 0; k < WeekView::dayCount; ++k) {
        const WeekView::Day& day = days_[k];
        texts_[k]->setText(widgetText(day.text));
        captions_[k]->setText(day.caption);
        // A day past the calendar's years keeps the design caption.
        weekdays_[k]->setText(day.weekday.isEmpty() ? QStringLiteral("Day") : day.weekday);
    }
}

void WeekViewForm::backDay() {
    // The first day is the week's anchor. While it has no valid date, neither this nor forwardDay
    // does anything. From July 5 this step shows July 4 to 10.
    if (days_[0].date.isValid())
        showFrom(days_[0].date.addDays(-1));
}

void WeekViewForm::forwardDay() {
    if (days_[0].date.isValid())
        showFrom(days_[0].date.addDays(1));
}

void WeekViewForm::printWeek() {
    const platform::Answer answer = platform::messageBox(
        QStringLiteral("Would you like to print the Week at a Glance in a smaller size so that "
                       "it will fit in a planner or pocket calendar?"),
        platform::Buttons::YesNoCancel, platform::Icon::Question, QStringLiteral("Print Style"),
        this);
    if (answer == platform::Answer::Cancel)
        return;
    // Cancel has already returned, so an answer other than Yes means the full size.
    const auto size =
        answer == platform::Answer::Yes ? WeekView::PrintSize::Small : WeekView::PrintSize::Full;
    // Prints the days held in memory, not the files, so a page changed since the last showFrom
    // prints as it is shown. The callback refers to size, a local, and must run before this method
    // returns.
    printDocument(this, printer_, windowTitle(),
                  [&](PrintSurface& surface) { WeekView::print(days_, size, surface); });
}

} // namespace planner
