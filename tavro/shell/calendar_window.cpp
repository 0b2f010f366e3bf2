#include "shell/calendar_window.h"

#include "books/dialer_view.h"
#include "books/pim_view.h"
#include "books/scrivlet_view.h"
#include "core/keyboard.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_view.h"
#include "planner/task_list_form.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/accessible_roles.h"
#include "shell/calendar_file_switch.h"
#include "shell/calendar_picture.h"
#include "shell/calendar_switches.h"
#include "shell/common.h"
#include "shell/control_drag.h"
#include "shell/menu_shortcuts.h"
#include "shell/setup_dialog.h"
#include "shell/status_clock.h"
#include "shell/status_help.h"
#include "shell/tool_tips.h"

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
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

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
    : QMainWindow(parent), state_(state), store_(store) {
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Tavelin"));
    installAccessibleRoles();

    createViews();
    createActions();
    createMenus();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolBar());
    column->addWidget(buildEditorToolBar());
    Line23 = new QFrame;
    Line23->setObjectName(QStringLiteral("Line23"));
    Line23->setFrameShape(QFrame::HLine);
    column->addWidget(Line23);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTabs());
    for (QWidget* panel : viewPanels)
        left->addWidget(panel, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(planner_->calendar());
    Picture5 = new QLabel;
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setFixedSize(56, 56);
    Picture5->setScaledContents(true);
    Picture5->setFrameShape(QFrame::Box);
    Picture5->setAccessibleName(QStringLiteral("Calendar Picture"));
    clickableByKeyboard(Picture5); // a click chooses the picture
    top->addWidget(Picture5, 0, Qt::AlignTop);
    right->addLayout(top);
    right->addWidget(buildEditor(), 1);
    body->addLayout(right, 0);
    column->addLayout(body, 1);
    column->addWidget(buildStatusBar());
    setCentralWidget(central);

    resize(twips(9600), twips(6555));
    setMaximumSize(twips(9839), twips(7309));

    // The design state: the Planner view.
    viewPanels[Pim]->hide();
    viewPanels[Dialer]->hide();
    pim_->setCompanyButtonVisible(false);

    connectViews();
    connectFrame();
    // The features' wiring, one line each (see calendar_window.h).
    connectPrinting();
    connectSearch();
    connectImport();
    connectFax();
    connectEditor();
    connectUtilities();
    connectPlannerTools();
    connectPlannerWindows();

    // The entry list, the view handle and the document's handle are dragged onto the other
    // controls.
    drag_ = new ControlDrag(
        [this](QWidget* target, QWidget* source) {
            if (target == Label9 ||
                std::find(Picture1.begin(), Picture1.end(), target) != Picture1.end()) {
                // The menu takes the mouse; the drag ends with it.
                drag_->cancel();
                dragOverTab(source);
            }
        },
        [this](QWidget* target, QWidget* source) { dropOn(target, source); }, this);
    drag_->addSource(pim_->entryList());
    drag_->addSource(Image4);
    drag_->addSource(editor_->documentHandle());

    setReadingOrder();
}

void Calendar::createViews() {
    planner_ = new PlannerView(state_, store_);
    pim_ = new PimView(state_, store_);
    dialer_ = new DialerView(state_, store_);
    editor_ = createEditor();
    viewPanels = {planner_, pim_, dialer_};
}

void Calendar::connectFrame() {
    const StatusSink status = [this](const QString& text) { setStatus(text); };
    new MenuShortcuts(this, menus_.actions(), this);
    menuHelp_ = new MenuHelp(menuBar(), menus_, status, this);
    hints_ = new HintTracker(
        status, [this] { return static_cast<ShownList>(shownList()); }, this);
    hints_->attach(this);

    // The tips follow every control that has one; the switch turns them off and on.
    tips_ = new ToolTipTracker(this, this);
    tips_->attach();
    tipsSwitch_ = CalendarFileSwitch::toolTipsOff(menus_.action(MenuItem::offmnu), store_,
                                                  state_.calendarFile(), this);
    connect(tipsSwitch_, &CalendarFileSwitch::switched, tips_,
            [this](bool off) { tips_->setEnabled(!off); });

    QAction* twentyfourhr = menus_.action(MenuItem::twentyfourhr);
    clock_ = new StatusClock(Label8, Label20, twentyfourhr, this);
    clockSwitch_ =
        CalendarFileSwitch::clockFormat(twentyfourhr, store_, state_.calendarFile(), this);
    clockSwitch_->toggleOnClickOf(Label8);
    connect(clockSwitch_, &CalendarFileSwitch::switched, clock_, &StatusClock::tick);

    picture_ = new CalendarPicture(Picture5, store_, state_.calendarFile(), this);

    // A switch or the picture that could not be stored says so; the choice stays in effect.
    for (CalendarFileSwitch* sw : {tipsSwitch_, clockSwitch_})
        connect(sw, &CalendarFileSwitch::writeFailed, this, &Calendar::setStatus);
    connect(picture_, &CalendarPicture::writeFailed, this, &Calendar::setStatus);
}

int Calendar::shownList() const {
    if (planner_->pageText()->isVisible())
        return int(ShownList::PlannerText);
    if (pim_->entryList()->isVisible())
        return int(ShownList::EntryList);
    return int(ShownList::Neither);
}

void Calendar::chooseViewFont() {
    QWidget* target = nullptr;
    if (planner_->pageText()->isVisible())
        target = planner_->pageText();
    else if (pim_->entryList()->isVisible())
        target = pim_->entryList();
    fonts_.chooseFor(this, target);
}

void Calendar::connectViews() {
    connect(pim_, &PimView::statusChanged, this, &Calendar::setStatus);
    connect(pim_, &PimView::dialPhoneClicked, this,
            [this] { dialer_->dialEntryPhone(pim_->selectedEntry()); });
    connect(pim_, &PimView::dialWorkClicked, this,
            [this] { dialer_->dialEntryWork(pim_->selectedEntry()); });
    connect(dialer_, &DialerView::entryDialEnabledChanged, pim_, &PimView::setDialButtonsEnabled);
    // DialerView::faxEnabledChanged reaches the fax button once the fax tools are in place.
    connect(planner_, &PlannerView::plannerViewWanted, this, [this] { ShowView(Planner); });
    connect(planner_, &PlannerView::statusChanged, this, &Calendar::setStatus);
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
    if (!switches.picture.isEmpty())
        picture_->restore(switches.picture);
    clockSwitch_->restore(switches.clock24);
    tipsSwitch_->restore(switches.tipsOff);
    clock_->tick();
    clock_->start();

    // 8. The dialog look.
    Start3DLook(this);

    // 9. Centre the window.
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    // 10.-11. The planner shows today; its captions are drawn from that date below.
    const platform::CivilDate today = platform::clock().today();

    // 12. The yearly reminder to purge.
    if (platform::Format(today, QStringLiteral("mm/dd")) == QStringLiteral("01/01")) {
        platform::messageBox(QStringLiteral("Today is January 1.\rPlease print all your data "
                                            "and then choose Planner, Purge All Data Before "
                                            "Today from the menu at the top of the window."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Purge Data Today!"), this);
    }

    // 13. Today's planner page.
    planner_->loadTodaysPage();

    // 14. The month calendar.
    planner_->calendar()->SetCalendarMonth();
    planner_->calendar()->FillMonthGrid();

    // 15. Show the window.
    show();

    // 16. The focus on today's day button.
    planner_->calendar()->focusDay(today.day);
    state_.plannerDate.day = today.day;

    // 17. The Planner tab.
    colourLabel(Label9, paletteDarkBlue);

    // 18. Today's events.
    planner_->showEventsForToday();
}

void Calendar::ShowView(int index) {
    if (index < Planner || index > Dialer)
        return;
    view_ = index;
    const bool pim = index == Pim, dialer = index == Dialer;

    // The others go first: for a moment both views would need room, and the window would grow.
    for (int i = Planner; i <= Dialer; ++i) {
        if (i != index)
            viewPanels[i]->hide();
    }
    viewPanels[index]->show();
    if (pim) {
        pim_->showBookLabel();
        // The "Company" button stays as it is while the editor is maximised.
        if (!editor_->isEnlarged() && editor_->editor()->width() < twips(9600))
            pim_->setCompanyButtonVisible(true);
    } else {
        pim_->setCompanyButtonVisible(false);
    }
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

bool Calendar::isEntryDrag(QWidget* source) const {
    return source && (source == pim_->entryList() || source == Image4);
}

void Calendar::dropOn(QWidget* target, QWidget* source) {
    if (!target || !source)
        return;
    if (target == buttons_.button(ToolButtonId::TButton24)) {
        // An entry dropped on the Fax button is faxed.
        if (source == pim_->entryList())
            faxSelectedEntry();
        return;
    }
    if (target == editor_->editor()) {
        // An entry starts a letter; the view handle brings the entry or the day's page.
        if (source == pim_->entryList())
            editor_->dropEntryList();
        else if (source == Image4)
            editor_->dropViewHandle();
        else if (taskList_ && source == taskList_->dragSource())
            editor_->dropTask(taskList_->draggedTask());
        return;
    }
    if (target == TButton3) {
        // An entry dropped on the Dialer button is dialed.
        if (source == pim_->entryList())
            dialer_->dialEntryPhone(pim_->selectedEntry());
        return;
    }
    if (target == trashCan_) {
        dropOnTrashCan(source);
        return;
    }
    if (const int day = planner_->calendar()->dayButtonIndex(target); day >= 0) {
        // The view handle stands for an entry only while the entry list is shown.
        const bool entry = source == pim_->entryList() || (source == Image4 && view_ == Pim);
        if (entry && planner_->calendar()->clickDay(day))
            menus_.menu(MenuItem::Chmenu)->popup(QCursor::pos());
    }
    // Every other control takes no drop.
}

void Calendar::dragOverTab(QWidget* source) {
    if (isEntryDrag(source))
        menus_.menu(MenuItem::Chmenu)->popup(QCursor::pos());
}

bool Calendar::eventFilter(QObject* watched, QEvent* event) {
    const std::array<QObject*, 3> tabLabels = {Label9, Label14, Label13};
    for (int i = 0; i < 3; ++i) {
        if (watched != Picture1[i] && watched != tabLabels[i])
            continue;
        // The hint of the tab comes from the hint tracker.
        if (event->type() == QEvent::MouseButtonRelease)
            ShowView(i);
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Calendar::resizeEvent(QResizeEvent* event) {
    Line23->hide();
    QMainWindow::resizeEvent(event);
    if (editor_->isEnlarged())
        placeEditor(true);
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

bool Calendar::requestClose() {
    if (state_.EditorChanged != 1)
        return true;
    const platform::Answer answer = platform::messageBox(
        QStringLiteral("Save your Scrivlet changes?"), platform::Buttons::YesNo,
        platform::Icon::Question, QStringLiteral("Save"), this);
    // A save that was cancelled or failed keeps the text, and the window with it.
    if (answer == platform::Answer::Yes && editorSaveAs_ && !editorSaveAs_())
        return false;
    state_.EditorChanged = 0;
    return true;
}

void Calendar::exitProgram() {
    if (refuseWhileBooksBusy())
        return;
    if (finishPrintJobFirst(true))
        return;
    if (!requestClose())
        return;
    editor_->showUntitledCaption();
    endProgram();
}

void Calendar::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame asks about unsaved editor text too: ending without
    // the question would throw the user's text away.
    if (!ending_ && (refuseWhileBooksBusy() || finishPrintJobFirst(false))) {
        event->ignore();
        return;
    }
    if (!ending_ && !requestClose()) {
        event->ignore();
        return;
    }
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
