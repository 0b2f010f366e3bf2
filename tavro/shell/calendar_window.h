#pragma once

// The main window `Calendar`: the planner, the address book and the dialer in one panel,
// the month calendar, the editor, tool bars and the status line.

#include "shell/app_state.h"
#include "shell/window_context.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class SetupDialog;
class ControlDrag;
class PimController;
class PlannerController;
class DialerController;

namespace platform {
class ProfileStore;
}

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

    // Something dragged over a view tab (or its label) by the control of this name: the
    // entry list and the view handle pop up the quick-entry menu at the pointer.
    void dragOverTab(const QString& sourceName);

    // The control of this name was dropped (at the end of a drag) on the control named target.
    void dropOn(const QString& targetName, const QString& sourceName);

    // The Exit command: asks about unsaved editor changes, then ends the program.
    void exitProgram();

    // Shows the setup dialog, or brings it to the front when it is open.
    void showSetup();

    AppState& state() { return state_; }
    WindowContext& context() { return context_; }
    PimController& pim() { return *pim_; }
    PlannerController& planner() { return *planner_; }
    DialerController& dialer() { return *dialer_; }

signals:
    // The program is to end (the application quits on it).
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window, by area.
    void createActions();
    void createMenus();
    QWidget* buildToolBar();
    QWidget* buildTabs();
    QWidget* buildPlannerView();
    QWidget* buildPimView();
    QWidget* buildDialerView();
    QWidget* buildCalendarPanel();
    QWidget* buildEditor();
    QWidget* buildStatusBar();

    void askToSaveEditor();
    void endProgram();
    void showTabHint(int index);

    AppState& state_;
    platform::ProfileStore& store_;
    WindowContext context_;
    PimController* pim_ = nullptr;
    PlannerController* planner_ = nullptr;
    DialerController* dialer_ = nullptr;
    ControlDrag* drag_ = nullptr;
    int view_ = Planner;
    bool ending_ = false;

    // Controls the start-up and the view switch drive.
    QLabel* Label5 = nullptr;  // status line
    QLabel* Label8 = nullptr;  // clock
    QLabel* Label20 = nullptr; // free resources
    std::array<QFrame*, 3> Picture1{};
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* Picture4 = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* Label17 = nullptr;
    QToolButton* TButton26 = nullptr;
    QToolButton* TButton27 = nullptr;
    QToolButton* TButton30 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QPushButton* Command26 = nullptr;
    QWidget* Picture3 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label21 = nullptr;
    std::array<QPushButton*, 4> dialerButtons{}; // Command20, 21, 22, 24
    QLabel* Image4 = nullptr;
    QLabel* TextMonth = nullptr;
    QLabel* Yr = nullptr;
    QLabel* Mnth = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 42> DAYs{};
    QLabel* Picture5 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QFrame* Line23 = nullptr;
    QWidget* frmHelp = nullptr;
    QTimer* Timer2 = nullptr;
    QMenu* Chmenu = nullptr;
    QAction* twentyfourhr = nullptr;
    QAction* offmnu = nullptr;
    QAction* exitmnu = nullptr;
    QAction* Setupmnu = nullptr;
    std::array<QWidget*, 3> viewPanels{};

    QPointer<SetupDialog> setup_;
};
