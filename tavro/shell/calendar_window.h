#pragma once

// The main window `Calendar`: it puts the views together. The planner, the address book and
// the dialer share one panel, chosen by three tabs; the month calendar, the editor, the tool
// bar and the status line stand around it; every menu is made here from the views' actions.

#include "core/app_state.h"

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
class PimView;
class PlannerView;
class DialerView;
class ScrivletView;

namespace platform {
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
    PimView& pim() { return *pim_; }
    PlannerView& planner() { return *planner_; }
    DialerView& dialer() { return *dialer_; }
    ScrivletView& editor() { return *editor_; }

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
    QWidget* buildToolBar();
    QWidget* buildTabs();
    QWidget* buildEditor();
    QWidget* buildStatusBar();
    // The editor: made with the views, connected to the window's commands, laid over the
    // window while it is enlarged.
    ScrivletView* createEditor();
    void connectEditor();
    void placeEditor(bool enlarged);
    // The program's one printer.
    std::shared_ptr<platform::Printer> printer();

    void endProgram();
    void showTabHint(int index);
    // The entry list, or the view handle: what may be dragged onto the other controls.
    bool isEntryDrag(QWidget* source) const;

    AppState& state_;
    platform::ProfileStore& store_;
    PimView* pim_ = nullptr;
    PlannerView* planner_ = nullptr;
    DialerView* dialer_ = nullptr;
    ScrivletView* editor_ = nullptr;
    QWidget* editorPanel_ = nullptr; // where the editor stands at its normal size
    std::shared_ptr<platform::Printer> printer_;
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
