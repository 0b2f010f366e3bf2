#pragma once

// The main window's controls, built area by area: the tool bars, the view tabs, the panel of
// the views, the month calendar with the picture, the editor and the status bar. The window
// keeps the controls it reads later by name here.

#include <QString>

#include <array>

class DialerView;
class PimView;
class PlannerView;
class QFrame;
class QLabel;
class QObject;
class QToolButton;
class QWidget;
class ScrivletView;
class ToolButtons;

class CalendarLayout {
public:
    // `tabFilter` watches the view tabs and their labels (the window's tab clicks).
    CalendarLayout(const ToolButtons& buttons, PimView* pim, PlannerView* planner,
                   DialerView* dialer, ScrivletView* editor, QObject* tabFilter);

    // The window's central widget, with every control below in it.
    QWidget* build();
    // The order Tab goes through the window's controls, once they are all in place.
    void setReadingOrder();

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
    QWidget* editorPanel_ = nullptr; // where the editor stands at its normal size

private:
    QWidget* buildToolBar();
    QWidget* buildEditorToolBar();
    QWidget* buildTabs();
    QWidget* buildEditor();
    QWidget* buildStatusBar();

    const ToolButtons& buttons_;
    PimView* pim_;
    PlannerView* planner_;
    DialerView* dialer_;
    ScrivletView* editor_;
    QObject* tabFilter_;
    QWidget* toolBar_ = nullptr;
    QWidget* editorToolBar_ = nullptr;
};
