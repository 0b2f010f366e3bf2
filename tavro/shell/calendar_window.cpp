#include "shell/calendar_window.h"

#include "books/dialer/dialer_view.h"
#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/job_table.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_view.h"
#include "planner/task_list_form.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/accessible_roles.h"
#include "shell/calendar_picture.h"
#include "shell/common.h"
#include "shell/control_drag.h"
#include "shell/editor_module.h"
#include "shell/fax_module.h"
#include "shell/import_module.h"
#include "shell/menu_shortcuts.h"
#include "shell/planner_tools_module.h"
#include "shell/planner_windows_module.h"
#include "shell/printing_module.h"
#include "shell/search_module.h"
#include "shell/setup_dialog.h"
#include "shell/status_help.h"
#include "shell/switches_module.h"
#include "shell/utilities_module.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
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
    : QMainWindow(parent), state_(state), store_(store), printer_(state, store) {
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Tavelin"));
    installAccessibleRoles();

    createViews();
    createMenus();

    frame_ = std::make_unique<CalendarLayout>(buttons_, pim_, planner_, dialer_, editor_, this);
    setCentralWidget(frame_->build());
    status_.attach(frame_->Label5, frame_->Image8);

    resize(twips(9600), twips(6555));
    setMaximumSize(twips(9839), twips(7309));

    // The design state: the Planner view.
    pim_->hide();
    dialer_->hide();
    pim_->setCompanyButtonVisible(false);

    // The entry list, the view handle and the document's handle are dragged onto the other
    // controls.
    drag_ = new ControlDrag(
        [this](QWidget* target, QWidget* source) {
            const auto& tabs = frame_->Picture1;
            if (target == frame_->Label9 ||
                std::find(tabs.begin(), tabs.end(), target) != tabs.end()) {
                // The menu takes the mouse; the drag ends with it.
                drag_->cancel();
                dragOverTab(source);
            }
        },
        [this](QWidget* target, QWidget* source) { dropOn(target, source); }, this);

    createModules();

    drag_->addSource(pim_->entryList());
    drag_->addSource(frame_->Image4);
    drag_->addSource(editor_->documentHandle());

    frame_->setReadingOrder();
}

void Calendar::createViews() {
    planner_ = new PlannerView(state_, store_);
    pim_ = new PimView(state_, store_);
    dialer_ = new DialerView(state_, store_);
    editor_ =
        EditorModule::createView(state_, store_, status_, printer_, *pim_, *planner_, fonts_, this);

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

void Calendar::createMenus() {
    // Every menu item and tool button, disabled until its handler is connected.
    menus_ = MenuTree::build(menuBar(), this);
    buttons_ = ToolButtons::build(this);

    // The commands the window and its views have; the features connect theirs in their
    // modules (createModules).
    menus_.on(MenuItem::exitmnu, this, &Calendar::exitProgram);
    buttons_.on(ToolButtonId::TButton2, this, &Calendar::exitProgram);
    menus_.on(MenuItem::Setupmnu, this, &Calendar::showSetup);
    buttons_.on(ToolButtonId::TButton20, this, &Calendar::showSetup);
    buttons_.on(ToolButtonId::TButton38, this, &Calendar::showSetup);

    // The views.
    menus_.onOpen(MenuItem::planmnu, this, [this] { ShowView(Planner); });
    menus_.onOpen(MenuItem::pimmnu, this, [this] { ShowView(Pim); });
    menus_.on(MenuItem::dialmnu, this, [this] { ShowView(Dialer); });
    buttons_.on(ToolButtonId::TButton3, this, [this] { ShowView(Dialer); });
    buttons_.on(ToolButtonId::TButton36, this, [this] { ShowView(Planner); });
    buttons_.on(ToolButtonId::TButton37, this, [this] { ShowView(Pim); });

    // The address book's entry commands run the view's button handlers.
    menus_.on(MenuItem::addmnu, pim_, &PimView::addEntry);
    menus_.on(MenuItem::chngmnu, pim_, &PimView::editEntry);
    menus_.on(MenuItem::dialp, this, [this] { dialer_->dialEntryPhone(pim_->selectedEntry()); });
    menus_.on(MenuItem::dialwn, this, [this] { dialer_->dialEntryWork(pim_->selectedEntry()); });

    // The font button and its two items act on the view shown, whatever their captions say:
    // the text the view shows (Text1 or List1).
    const auto chooseViewFont = [this] {
        QWidget* target = nullptr;
        if (planner_->pageText()->isVisible())
            target = planner_->pageText();
        else if (pim_->entryList()->isVisible())
            target = pim_->entryList();
        fonts_.chooseFor(this, target);
    };
    menus_.on(MenuItem::chsfntcal, this, chooseViewFont);
    menus_.on(MenuItem::chsfntpim, this, chooseViewFont);
    buttons_.on(ToolButtonId::TButton16, this, chooseViewFont);
}

void Calendar::createModules() {
    // The frame's helpers: the shortcuts, the status-line help of the menus and controls.
    const StatusSink status = [this](const QString& text) { setStatus(text); };
    new MenuShortcuts(this, menus_.actions(), this);
    new MenuHelp(menuBar(), menus_, status, this);
    auto* hints = new HintTracker(
        status,
        [this] {
            // What the panel shows, for the hints of the print and font buttons.
            if (planner_->pageText()->isVisible())
                return ShownList::PlannerText;
            if (pim_->entryList()->isVisible())
                return ShownList::EntryList;
            return ShownList::Neither;
        },
        this);
    hints->attach(this);

    ctx_.reset(new FeatureContext{state_, store_, *this, status_, printer_, core::jobs(), menus_,
                                  buttons_, fonts_, *pim_, *planner_, *dialer_, *editor_, *drag_});
    FeatureContext& ctx = *ctx_;
    FeatureModules& f = features_;
    f.switches = new SwitchesModule(ctx, frame_->Label8, frame_->Label20, this);
    f.picture = new CalendarPicture(frame_->Picture5, store_, state_.calendarFile(), this);
    // A picture that could not be stored says so; it stays shown.
    connect(f.picture, &CalendarPicture::writeFailed, this, &Calendar::setStatus);

    f.printing = new PrintingModule(ctx, this);
    connect(f.printing, &PrintingModule::resumeAfterJob, this, [this](bool exit) {
        if (exit)
            exitProgram();
        else
            close();
    });
    f.search = new SearchModule(ctx, this);
    f.import = new ImportModule(ctx, this);
    f.fax = new FaxModule(ctx, this);
    connect(f.fax, &FaxModule::setupWanted, this, &Calendar::showSetup);
    f.editor = new EditorModule(ctx, frame_->editorPanel_, this);
    f.utilities = new UtilitiesModule(ctx, this);
    f.plannerTools = new PlannerToolsModule(ctx, this);
    f.printing->setPlannerPagePrint([this] { features_.plannerTools->printPlannerPage(); });
    f.plannerWindows = new PlannerWindowsModule(ctx, this);
}

Calendar::~Calendar() {
    // The modules and the views hold the context: they go while it is still there.
    for (QObject* module : std::initializer_list<QObject*>{
             features_.plannerWindows, features_.plannerTools, features_.utilities,
             features_.editor, features_.fax, features_.import, features_.search,
             features_.printing, features_.picture, features_.switches})
        delete module;
    delete takeCentralWidget();
}

void Calendar::startUp() {
    // 1. Menu selections reach the status line through QMenu::hovered (see the menus).
    // 2. The Yellow Pages.
    state_.CurrentBook = 1;
    // 3. Letter A of that book.
    pim_->clickRolodexLetter(0);
    // 4. The help file is state_.helpFile(), opened by the help commands.

    // 5.-7. The switches in CFILE.DAT; from here on a failing step is skipped.
    features_.switches->restore(*features_.picture);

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
    colourLabel(frame_->Label9, paletteDarkBlue);

    // 18. Today's events.
    planner_->showEventsForToday();
}

void Calendar::ShowView(int index) {
    if (index < Planner || index > Dialer)
        return;
    view_ = index;
    const bool pim = index == Pim, dialer = index == Dialer;

    // The others go first: for a moment both views would need room, and the window would grow.
    const auto& panels = frame_->viewPanels;
    for (int i = Planner; i <= Dialer; ++i) {
        if (i != index)
            panels[i]->hide();
    }
    panels[index]->show();
    if (pim) {
        pim_->showBookLabel();
        // The "Company" button stays as it is while the editor is maximised.
        if (!editor_->isEnlarged() && editor_->editor()->width() < twips(9600))
            pim_->setCompanyButtonVisible(true);
    } else {
        pim_->setCompanyButtonVisible(false);
    }
    frame_->Image4->setVisible(!dialer);

    const std::array<QLabel*, 3> tabLabels = {frame_->Label9, frame_->Label14, frame_->Label13};
    for (int i = 0; i < 3; ++i)
        colourLabel(tabLabels[i], i == index ? paletteDarkBlue : paletteBlack);
    if (pim)
        setStatus(QStringLiteral("Click a letter on the virtual rolodex."));
}

void Calendar::setStatus(const QString& text) {
    status_.setText(text);
}

void Calendar::setPrinterFactory(ProgramPrinter::Factory factory) {
    printer_.setFactory(std::move(factory));
}

void Calendar::dropOn(QWidget* target, QWidget* source) {
    if (!target || !source)
        return;
    if (target == buttons_.button(ToolButtonId::TButton24)) {
        // An entry dropped on the Fax button is faxed.
        if (source == pim_->entryList())
            features_.fax->faxSelectedEntry();
        return;
    }
    if (target == editor_->editor()) {
        // An entry starts a letter; the view handle brings the entry or the day's page.
        if (source == pim_->entryList())
            editor_->dropEntryList();
        else if (source == frame_->Image4)
            editor_->dropViewHandle();
        else if (planner::TaskListForm* tasks = features_.plannerWindows->taskList();
                 tasks && source == tasks->dragSource())
            editor_->dropTask(tasks->draggedTask());
        return;
    }
    if (target == frame_->TButton3) {
        // An entry dropped on the Dialer button is dialed.
        if (source == pim_->entryList())
            dialer_->dialEntryPhone(pim_->selectedEntry());
        return;
    }
    if (target == features_.utilities->trashCan()) {
        features_.utilities->dropOnTrashCan(source);
        return;
    }
    if (const int day = planner_->calendar()->dayButtonIndex(target); day >= 0) {
        // The view handle stands for an entry only while the entry list is shown.
        const bool entry =
            source == pim_->entryList() || (source == frame_->Image4 && view_ == Pim);
        if (entry && planner_->calendar()->clickDay(day))
            menus_.menu(MenuItem::Chmenu)->popup(QCursor::pos());
    }
    // Every other control takes no drop.
}

void Calendar::dragOverTab(QWidget* source) {
    // The entry list, or the view handle: what may be dragged onto the other controls.
    if (source && (source == pim_->entryList() || source == frame_->Image4))
        menus_.menu(MenuItem::Chmenu)->popup(QCursor::pos());
}

bool Calendar::eventFilter(QObject* watched, QEvent* event) {
    if (!frame_)
        return QMainWindow::eventFilter(watched, event);
    const std::array<QObject*, 3> tabLabels = {frame_->Label9, frame_->Label14, frame_->Label13};
    for (int i = 0; i < 3; ++i) {
        if (watched != frame_->Picture1[i] && watched != tabLabels[i])
            continue;
        // The hint of the tab comes from the hint tracker.
        if (event->type() == QEvent::MouseButtonRelease)
            ShowView(i);
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Calendar::resizeEvent(QResizeEvent* event) {
    if (frame_ && frame_->Line23)
        frame_->Line23->hide();
    QMainWindow::resizeEvent(event);
    if (features_.editor && editor_->isEnlarged())
        features_.editor->placeEditor(true);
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
    if (answer == platform::Answer::Yes && !features_.editor->saveOnLeaving())
        return false;
    state_.EditorChanged = 0;
    return true;
}

void Calendar::exitProgram() {
    if (const core::Answer answer = core::jobs().ask(core::Job::Exit);
        answer.verdict == core::Verdict::Refused) {
        setStatus(answer.text);
        return;
    }
    if (features_.printing->finishJobFirst(true))
        return;
    if (!requestClose())
        return;
    editor_->showUntitledCaption();
    endProgram();
}

void Calendar::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame asks about unsaved editor text too: ending without
    // the question would throw the user's text away.
    if (!ending_) {
        const core::Answer answer = core::jobs().ask(core::Job::Exit);
        const bool refused = answer.verdict == core::Verdict::Refused;
        if (refused)
            setStatus(answer.text);
        if (refused || features_.printing->finishJobFirst(false)) {
            event->ignore();
            return;
        }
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
