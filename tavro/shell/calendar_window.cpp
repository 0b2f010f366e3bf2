#include "shell/calendar_window.h"

#include "books/dialer_controller.h"
#include "books/pim_controller.h"
#include "planner/planner_controller.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/calendar_switches.h"
#include "shell/common.h"
#include "shell/control_drag.h"
#include "shell/setup_dialog.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::Format;

namespace {

// Twips are 15 to a pixel.
constexpr int twips(int value) {
    return value / 15;
}

// The 16-colour palette numbers the window uses.
const QColor paletteDarkBlue(0, 0, 128);
const QColor paletteBlack(0, 0, 0);

void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

Calendar::Calendar(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QMainWindow(parent), state_(state),
      store_(store), context_{this, state, store, [this](int view) { ShowView(view); },
                              [this](const QString& text) { setStatus(text); }} {
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Tavelin"));

    createActions();
    createMenus();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolBar());
    Line23 = new QFrame;
    Line23->setObjectName(QStringLiteral("Line23"));
    Line23->setFrameShape(QFrame::HLine);
    column->addWidget(Line23);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTabs());
    viewPanels = {buildPlannerView(), buildPimView(), buildDialerView()};
    for (QWidget* panel : viewPanels)
        left->addWidget(panel, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(buildCalendarPanel());
    Picture5 = new QLabel;
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setFixedSize(56, 56);
    Picture5->setScaledContents(true);
    Picture5->setFrameShape(QFrame::Box);
    top->addWidget(Picture5, 0, Qt::AlignTop);
    right->addLayout(top);
    right->addWidget(buildEditor(), 1);
    body->addLayout(right, 0);
    column->addLayout(body, 1);
    column->addWidget(buildStatusBar());
    setCentralWidget(central);

    // The tool-tip window and its timer; the tip texts themselves are shown by the tool
    // buttons' hover handling.
    frmHelp = new QLabel(this, Qt::ToolTip);
    frmHelp->setObjectName(QStringLiteral("frmHelp"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(800);

    resize(twips(9600), twips(6555));
    setMaximumSize(twips(9839), twips(7309));

    // The design state: the Planner view.
    for (QWidget* w : std::initializer_list<QWidget*>{
             List1, Picture4, Picture2, Label17, TButton26, TButton27, TButton30, Label18, Label19,
             Command26, Picture3, Label16, Label21, viewPanels[1], viewPanels[2]})
        w->hide();
    for (QPushButton* b : dialerButtons)
        b->hide();

    // The parts of the window that drive its views.
    pim_ = new PimController(context_, this);
    planner_ = new PlannerController(context_, this);
    dialer_ = new DialerController(context_, this);

    // The entry list and the view handle are dragged onto the other controls.
    drag_ = new ControlDrag(
        [this](QWidget* target, const QString& source) {
            const QString name = target->objectName();
            if (name.startsWith(QStringLiteral("Picture1_")) || name == QStringLiteral("Label9")) {
                // The menu takes the mouse; the drag ends with it.
                drag_->cancel();
                dragOverTab(source);
            }
        },
        [this](QWidget* target, const QString& source) { dropOn(target->objectName(), source); },
        this);
    drag_->addSource(List1);
    drag_->addSource(Image4);
}

Calendar::~Calendar() = default;

void Calendar::startUp() {
    // 1. Menu selections reach the status line through QMenu::hovered (see the menus).
    // 2. The Yellow Pages.
    state_.CurrentBook = 1;
    // 3. Letter A of that book.
    pim_->clickRolodexLetter(0);
    // 4. The help file is state_.helpFile(), opened by the help commands.

    // 5.-7. The switches in CFILE.DAT; from here on a failing step is skipped.
    const CalendarSwitches switches = CalendarSwitches::load(store_, state_.calendarFile());
    if (!switches.picture.isEmpty()) {
        QPixmap picture;
        if (picture.load(switches.picture))
            Picture5->setPixmap(picture);
    }
    twentyfourhr->setChecked(switches.clock24);
    if (switches.tipsOff) {
        offmnu->setChecked(true);
        Timer2->stop();
        frmHelp->hide();
    } else {
        offmnu->setChecked(false);
        Timer2->start();
    }

    // 8. The dialog look.
    Start3DLook(this);

    // 9. Centre the window.
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    // 10.-11. Today's date captions.
    const platform::CivilDate today = platform::clock().today();
    TextMonth->setText(Format(today, QStringLiteral("mmm")));
    Yr->setText(Format(today, QStringLiteral("yyyy")));
    Label1->setText(Format(today, QStringLiteral("dddd, mmmm dd, yyyy")));
    Label3->setText(Format(today, QStringLiteral("mm/dd/yy")));

    // 12. The yearly reminder to purge.
    if (Format(today, QStringLiteral("mm/dd")) == QStringLiteral("01/01")) {
        platform::messageBox(QStringLiteral("Today is January 1.\rPlease print all your data "
                                            "and then choose Planner, Purge All Data Before "
                                            "Today from the menu at the top of the window."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Purge Data Today!"), this);
    }

    // 13. Today's planner page.
    planner_->loadTodaysPage();

    // 14. The month calendar.
    planner_->SetCalendarMonth();
    planner_->FillMonthGrid();

    // 15. Show the window.
    show();

    // 16. The focus on today's day button.
    const int first = platform::CivilDate{today.year, today.month, 1}.weekday();
    const int index = first - 1 + today.day - 1;
    if (index >= 0 && index < int(DAYs.size())) {
        DAYs[index]->setFocus();
        state_.CurrentDay = int(platform::Val(DAYs[index]->text()));
    }

    // 17. The Planner tab.
    colourLabel(Label9, paletteDarkBlue);

    // 18. Today's events.
    planner_->showEventsForToday();
}

void Calendar::ShowView(int index) {
    if (index < Planner || index > Dialer)
        return;
    view_ = index;
    const bool planner = index == Planner, pim = index == Pim, dialer = index == Dialer;

    viewPanels[Planner]->setVisible(planner);
    viewPanels[Pim]->setVisible(pim);
    viewPanels[Dialer]->setVisible(dialer);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label6),
                       static_cast<QWidget*>(Label7), static_cast<QWidget*>(Text1)})
        w->setVisible(planner);
    for (QWidget* w : std::initializer_list<QWidget*>{List1, Picture4, Picture2, Label17, TButton26,
                                                      TButton27, TButton30})
        w->setVisible(pim);
    Label18->setVisible(pim && state_.CurrentBook == 1);
    Label19->setVisible(pim && state_.CurrentBook == 2);
    if (!pim)
        Command26->hide();
    else if (Text4->width() < twips(9600))
        Command26->show();
    for (QWidget* w : {Picture3, static_cast<QWidget*>(Label16), static_cast<QWidget*>(Label21)})
        w->setVisible(dialer);
    for (QPushButton* b : dialerButtons)
        b->setVisible(dialer);
    Image4->setVisible(!dialer);

    const std::array<QLabel*, 3> tabLabels = {Label9, Label14, Label13};
    for (int i = 0; i < 3; ++i)
        colourLabel(tabLabels[i], i == index ? paletteDarkBlue : paletteBlack);
    if (pim)
        setStatus(QStringLiteral("Click a letter on the virtual rolodex."));
}

void Calendar::setStatus(const QString& text) {
    Label5->setText(text);
}

void Calendar::showTabHint(int index) {
    static const char* const hints[] = {"Activates the Daily Planner",
                                        "Activates the Personal Information Manager.",
                                        "Activates the Telephone/Voice Mail Dialer."};
    setStatus(QString::fromLatin1(hints[index]));
}

void Calendar::dropOn(const QString& targetName, const QString& sourceName) {
    if (targetName == QStringLiteral("TButton3")) {
        dialer_->dropOnDialer(sourceName);
    } else if (targetName.startsWith(QStringLiteral("DAYs_"))) {
        bool ok = false;
        const int index = targetName.mid(5).toInt(&ok);
        if (ok)
            planner_->dropOnDay(index, sourceName);
    }
    // Every other control takes no drop.
}

void Calendar::dragOverTab(const QString& sourceName) {
    if (sourceName == QStringLiteral("List1") || sourceName == QStringLiteral("Image4"))
        Chmenu->popup(QCursor::pos());
}

bool Calendar::eventFilter(QObject* watched, QEvent* event) {
    const std::array<QObject*, 3> tabLabels = {Label9, Label14, Label13};
    for (int i = 0; i < 3; ++i) {
        if (watched != Picture1[i] && watched != tabLabels[i])
            continue;
        if (event->type() == QEvent::MouseMove)
            showTabHint(i);
        else if (event->type() == QEvent::MouseButtonRelease)
            ShowView(i);
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Calendar::resizeEvent(QResizeEvent* event) {
    Line23->hide();
    QMainWindow::resizeEvent(event);
}

void Calendar::showSetup() {
    if (!setup_) {
        setup_ = new SetupDialog(state_, store_, this);
        setup_->setWindowFlag(Qt::Window);
    }
    setup_->show();
    setup_->raise();
    setup_->activateWindow();
}

void Calendar::askToSaveEditor() {
    if (state_.EditorChanged != 1)
        return;
    const platform::Answer answer = platform::messageBox(
        QStringLiteral("Save your Scrivlet changes?"), platform::Buttons::YesNo,
        platform::Icon::Question, QStringLiteral("Save"), this);
    if (answer == platform::Answer::Yes) {
        // The editor's Save As runs here once the editor is in place.
    }
    state_.EditorChanged = 0;
}

void Calendar::exitProgram() {
    askToSaveEditor();
    Label4->setText(QStringLiteral("Scrivlet - Untitled"));
    endProgram();
}

void Calendar::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame asks about unsaved editor text too: ending without
    // the question would throw the user's text away.
    if (!ending_)
        askToSaveEditor();
    End3DLook(this);
    event->accept();
    endProgram();
}

void Calendar::endProgram() {
    if (ending_)
        return;
    ending_ = true;
    End3DLook(this);
    emit programEnded();
}
