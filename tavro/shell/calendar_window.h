#pragma once

// The main window `Calendar`: it puts the views together. The planner, the address book and
// the dialer share one panel, chosen by three tabs; the month calendar, the editor, the tool
// bars and the status line stand around it.
//
// The window keeps the frame (the tool bars, the tabs, the status bar; calendar_layout.h), the
// menu tree and every tool button, made once from the tables of menu_table.h, and the views.
// Each feature is a module of its own (shell/<feature>_module.h), made by createModules() with
// one typed context (feature_context.h) and connecting its own items and buttons there. A
// view keeps the handlers of its own controls; the layout hands its tool buttons over with a
// typed call (PimView::placeTools, MonthCalendarView::placeArrows).

#include "core/app_state.h"
#include "shell/calendar_layout.h"
#include "shell/feature_context.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class CalendarPicture;
class ControlDrag;
class DialerView;
class EditorModule;
class FaxModule;
class ImportModule;
class PimView;
class PlannerToolsModule;
class PlannerView;
class PlannerWindowsModule;
class PrintingModule;
class ScrivletView;
class SearchModule;
class SetupDialog;
class SwitchesModule;
class UtilitiesModule;

// The feature modules the window is made of.
struct FeatureModules {
    SwitchesModule* switches = nullptr;
    CalendarPicture* picture = nullptr;
    PrintingModule* printing = nullptr;
    SearchModule* search = nullptr;
    ImportModule* import = nullptr;
    FaxModule* fax = nullptr;
    EditorModule* editor = nullptr;
    UtilitiesModule* utilities = nullptr;
    PlannerToolsModule* plannerTools = nullptr;
    PlannerWindowsModule* plannerWindows = nullptr;
};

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

    // Shows the setup dialog, or brings it to the front when it is open.
    void showSetup();

    // The printer every job prints on; by default the program's one desktop printer. Tests
    // put a recorder in its place.
    void setPrinterFactory(ProgramPrinter::Factory factory);

    AppState& state() { return state_; }
    const MenuTree& menus() const { return menus_; }
    const ToolButtons& buttons() const { return buttons_; }
    FontChooser& fonts() { return fonts_; }
    PimView& pim() { return *pim_; }
    PlannerView& planner() { return *planner_; }
    DialerView& dialer() { return *dialer_; }
    ScrivletView& editor() { return *editor_; }
    const FeatureModules& features() const { return features_; }

signals:
    // The program is to end (the application quits on it).
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window: the views, the menu tree with the window's own commands, the
    // feature modules.
    void createViews();
    void createMenus();
    void createModules();
    void endProgram();

    AppState& state_;
    platform::ProfileStore& store_;
    StatusLine status_;
    ProgramPrinter printer_;
    FontChooser fonts_;
    MenuTree menus_;
    ToolButtons buttons_;

    PimView* pim_ = nullptr;
    PlannerView* planner_ = nullptr;
    DialerView* dialer_ = nullptr;
    ScrivletView* editor_ = nullptr;
    std::unique_ptr<CalendarLayout> frame_;
    ControlDrag* drag_ = nullptr;
    std::unique_ptr<FeatureContext> ctx_;
    FeatureModules features_;

    int view_ = Planner;
    bool ending_ = false;
    QPointer<SetupDialog> setup_;
};
