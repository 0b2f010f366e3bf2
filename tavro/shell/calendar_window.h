#pragma once

// The main window `Calendar`: it puts the views together. The planner, the address book and
// the dialer share one panel, chosen by three tabs; the month calendar, the editor, the tool
// bars and the status line stand around it.
//
// The whole menu tree and every tool button are made once, from the tables of menu_table.h
// (createActions); an item or button starts disabled and is enabled by connecting its
// handler. How a feature wires its commands into the window:
//
//   - Each feature has its own file shell/calendar_<feature>.cpp holding one member function
//     of this class, `void Calendar::connect<Feature>()`, declared below under "Feature
//     wiring" and called by one line from the constructor (after connectViews()). It connects
//     its items and buttons there by their constants: `menus_.on(MenuItem::repprnt, this,
//     ...)`, `buttons_.on(ToolButtonId::TButton10, ...)`, `menus_.enable(...)` for controls
//     connected elsewhere.
//     Feature state (its forms, its long-lived objects) goes into members declared next to
//     that function. shell/calendar_printing.cpp is the example.
//   - A view keeps the handlers of its own controls; the window hands its tool buttons over
//     with a typed call (PimView::placeTools, MonthCalendarView::placeArrows).
//   - Items of features that have not landed stay disabled, never absent.

#include "core/app_state.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class QWidget;
class SetupDialog;
class ControlDrag;
class CalendarFileSwitch;
class CalendarPicture;
class HintTracker;
class MenuHelp;
class StatusClock;
class ToolTipTracker;
class PimView;
class PlannerView;
class DialerView;
class ScrivletView;
class PrintCommands;
class UtilityCommands;
class Form4;
class EnvelopeDialog;

namespace core {
enum class JobResult;
}
namespace books {
using JobResult = core::JobResult;
}

namespace planner {
class Alarm;
class AlarmTimer;
class Form2;
class Form3;
class Form7;
class Form8;
class PrintSurface;
using PrintSurfaceFactory = std::function<std::unique_ptr<PrintSurface>()>;
} // namespace planner

namespace platform {
class FaxLink;
class Printer;
class ProfileStore;
} // namespace platform

class Calendar : public QMainWindow {
    Q_OBJECT
public:
    enum View { Planner = 0, Pim = 1, Dialer = 2 };

    Calendar(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);
    ~Calendar() override;

    // Loads the window in the order the program has always started in, then shows it.
    void startUp();

    // Shows one of the three views; other values change nothing.
    void ShowView(int index);
    int currentView() const { return view_; }

    // The status line.
    void setStatus(const QString& text);

    // `source` (the entry list or the view handle; anything else does nothing) dragged over a
    // view tab or its label: pops up the quick-entry menu at the pointer.
    void dragOverTab(QWidget* source);

    // `source` dropped (at the end of a drag) on the control `target`.
    void dropOn(QWidget* target, QWidget* source);

    // Asks about unsaved work. False when the window is to stay open: the user chose to save
    // and the save was cancelled or failed.
    bool requestClose();
    // The Exit command: requestClose(), then ends the program.
    void exitProgram();

    // The editor's Save As, run when the user chooses to save unsaved editor text on leaving;
    // true when the text was saved.
    void setEditorSaveAs(std::function<bool()> saveAs) { editorSaveAs_ = std::move(saveAs); }

    // Shows the setup dialog, or brings it to the front when it is open.
    void showSetup();

    AppState& state() { return state_; }
    const MenuTree& menus() const { return menus_; }
    const ToolButtons& buttons() const { return buttons_; }
    ToolTipTracker* toolTips() const { return tips_; }
    FontChooser& fonts() { return fonts_; }
    PimView& pim() { return *pim_; }
    PlannerView& planner() { return *planner_; }
    DialerView& dialer() { return *dialer_; }
    ScrivletView& editor() { return *editor_; }

    // Printing (calendar_printing.cpp).
    // The printer every job prints on; by default the program's one desktop printer, made on
    // first use and kept. Tests put a recorder in its place.
    using PrinterFactory = std::function<std::shared_ptr<platform::Printer>()>;
    void setPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }
    // The print button TButton1 ("Print Phone &Listing"): in the Planner view it prints the
    // planner page through this hook (nothing until the planner's printing provides it); in
    // the P.I.M. view it requests a listing; in the Dialer view it does nothing.
    void setPlannerPagePrint(std::function<void()> print) { printPlannerPage_ = std::move(print); }
    void clickPrintButton();
    PrintCommands& printing() { return *printing_; }

    // The small utilities (calendar_utilities.cpp): the Edit menu, the trash can, Numerette,
    // the printer chooser (its winIniChanged tells who reads the default printer), the Run box,
    // the outside programs, help and the About box.
    UtilityCommands& utilities() { return *utilities_; }
    // The search window and the export (calendar_search.cpp).
    // TButton30 and "&Search Database": shows the search window (made on first use).
    void showSearch();
    Form4* searchWindow() const;
    // "E&xport Data".
    void exportBooks();
    // The import (calendar_import.cpp): "&Import Data Into Phonebooks".
    void showImportWizard();
    // What a book command says while the import writes into the books; empty when it may run.
    QString importRefusal() const;
    // Fax and envelope (calendar_fax.cpp).
    // The fax link; by default the program's one HylaFAX link, made on first use. Tests put a
    // recorder in its place.
    using FaxLinkFactory = std::function<std::shared_ptr<platform::FaxLink>()>;
    void setFaxLinkFactory(FaxLinkFactory factory) { faxLinkFactory_ = std::move(factory); }
    // Prints the Scrivlet document on the printer it is given (the fax target) and says what
    // became of the job: the editor's document print, for "Yes" of the fax command. Until it
    // is set, "Yes" faxes nothing.
    using DocumentPrint = std::function<books::JobResult(platform::Printer&)>;
    void setDocumentPrint(DocumentPrint print) { documentPrint_ = std::move(print); }
    // TButton24, "&Fax Entry" and an entry dropped on the Fax button.
    void faxSelectedEntry();
    // TButton14 and "&Envelope...".
    void openEnvelope();
    EnvelopeDialog* envelope() const;

signals:
    // The program is to end (the application quits on it).
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window, by area.
    void createViews();
    void createActions();
    void createMenus();
    void connectViews();
    void connectFrame();
    QWidget* buildToolBar();
    QWidget* buildEditorToolBar();
    QWidget* buildTabs();
    QWidget* buildEditor();
    QWidget* buildStatusBar();
    // The editor: made with the views, connected to the window's commands, laid over the
    // window while it is enlarged.
    ScrivletView* createEditor();
    void connectEditor();
    void placeEditor(bool enlarged);
    // The order Tab goes through the window's controls.
    void setReadingOrder();

    // Feature wiring: one function per feature, each in shell/calendar_<feature>.cpp.
    void connectPrinting(); // calendar_printing.cpp
    // Exit or close while a print job runs: ends or aborts the job's document and does the
    // command once the job has returned. False when no job runs.
    bool finishPrintJobFirst(bool exit);
    std::shared_ptr<platform::Printer> printer();
    void connectUtilities(); // calendar_utilities.cpp
    // `source` dropped on the trash can Image2.
    void dropOnTrashCan(QWidget* source);
    void connectSearch(); // calendar_search.cpp
    // Exit or close while a walk over the books (search, associates, export) or the import
    // runs: refused with a status text. False when neither runs.
    bool refuseWhileBooksBusy();
    void connectImport(); // calendar_import.cpp
    void connectFax();    // calendar_fax.cpp
    std::shared_ptr<platform::FaxLink> faxLink();
    void connectPlannerTools(); // calendar_planner_tools.cpp
    void purgeOldDays();
    void printPlannerPage();
    void showAlarms();
    void connectPlannerWindows(); // calendar_planner_windows.cpp
    planner::PrintSurfaceFactory plannerPrinter(const QString& jobName);
    void showWeekView();
    void showJubilora();
    void showEventsForToday();
    void showTaskList();

    void endProgram();
    // The font button: the font of the text the view shows (Text1 or List1).
    void chooseViewFont();
    // What the panel shows, for the hints of the print and font buttons.
    int shownList() const;
    // The entry list, or the view handle: what may be dragged onto the other controls.
    bool isEntryDrag(QWidget* source) const;

    AppState& state_;
    platform::ProfileStore& store_;
    PimView* pim_ = nullptr;
    PlannerView* planner_ = nullptr;
    DialerView* dialer_ = nullptr;
    ScrivletView* editor_ = nullptr;
    QWidget* editorPanel_ = nullptr; // where the editor stands at its normal size
    ControlDrag* drag_ = nullptr;
    int view_ = Planner;
    bool ending_ = false;
    std::function<bool()> editorSaveAs_;

    QLabel* Label5 = nullptr;  // status line
    QLabel* Label8 = nullptr;  // clock
    QLabel* Label20 = nullptr; // free resources
    std::array<QFrame*, 3> Picture1{};
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Image4 = nullptr; // the view handle
    QToolButton* TButton3 = nullptr;
    QLabel* Picture5 = nullptr;
    QFrame* Line23 = nullptr;
    QLabel* Image8 = nullptr; // the printer icon, shown while a job runs
    std::array<QWidget*, 3> viewPanels{};

    // The frame: menus, buttons, status-line help, tips, clock, picture, fonts.
    MenuTree menus_;
    ToolButtons buttons_;
    MenuHelp* menuHelp_ = nullptr;
    HintTracker* hints_ = nullptr;
    ToolTipTracker* tips_ = nullptr;
    StatusClock* clock_ = nullptr;
    CalendarPicture* picture_ = nullptr;
    CalendarFileSwitch* tipsSwitch_ = nullptr;
    CalendarFileSwitch* clockSwitch_ = nullptr;
    FontChooser fonts_;

    // Printing (calendar_printing.cpp).
    PrintCommands* printing_ = nullptr;
    PrinterFactory printerFactory_;
    std::shared_ptr<platform::Printer> printer_; // the desktop printer, once made
    std::function<void()> printPlannerPage_;
    QTimer* afterPrintJob_ = nullptr; // waits for a running job before Exit or close
    bool exitAfterPrintJob_ = false;

    // The utilities (calendar_utilities.cpp).
    UtilityCommands* utilities_ = nullptr;
    QLabel* trashCan_ = nullptr; // Image2
    // The search window (calendar_search.cpp).
    QPointer<Form4> search_;
    // Fax and envelope (calendar_fax.cpp).
    FaxLinkFactory faxLinkFactory_;
    std::shared_ptr<platform::FaxLink> faxLink_; // the HylaFAX link, once made
    DocumentPrint documentPrint_;
    QPointer<EnvelopeDialog> envelope_;

    // Planner tools (calendar_planner_tools.cpp).
    planner::AlarmTimer* alarmTimer_ = nullptr; // Timer3
    QPointer<planner::Alarm> alarmDialog_;

    // Planner windows (calendar_planner_windows.cpp).
    QPointer<planner::Form2> weekView_;
    QPointer<planner::Form7> jubilora_;
    QPointer<planner::Form8> eventsForToday_;
    QPointer<planner::Form3> taskList_;

    QPointer<SetupDialog> setup_;
};
