#pragma once

// What the main window hands each feature module: one typed context. The window builds the
// frame, the views and the menu tree first, then each module with this context; a module
// connects its own commands and keeps its own forms and state.
//
// How to add a feature: a class <Feature>Module in shell/<feature>_module.{h,cpp}, a QObject
// child of the window made in Calendar::createModules() with the context; its constructor
// connects its items and buttons by their constants (`ctx.menus.on(MenuItem::repprnt, ...)`)
// and a long job asks ctx.jobs (the job table) before it starts. Items of features that have not
// landed stay disabled, never absent.

#include "core/app_state.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace core {
class JobTable;
}

class ControlDrag;
class DialerView;
class FontChooser;
class MenuTree;
class PimView;
class PlannerView;
class QLabel;
class QMainWindow;
class ScrivletView;
class ToolButtons;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

// The status line Label5 and the printer icon Image8 beside it.
class StatusLine {
public:
    // The labels, once the window has built them; until then nothing is shown.
    void attach(QLabel* Label5, QLabel* Image8);

    void setText(const QString& text);
    // The same, drawn at once: for work that runs inside a click.
    void setTextNow(const QString& text);
    // Shown while a print job runs.
    void showPrinterIcon(bool shown);
    QLabel* printerIcon() const;

private:
    QPointer<QLabel> Label5_;
    QPointer<QLabel> Image8_;
};

// The printer every job prints on: by default the program's one desktop printer, made on
// first use and kept. Tests put a recorder in its place.
class ProgramPrinter {
public:
    using Factory = std::function<std::shared_ptr<platform::Printer>()>;

    ProgramPrinter(AppState& state, platform::ProfileStore& store);
    ~ProgramPrinter();

    void setFactory(Factory factory) { factory_ = std::move(factory); }
    std::shared_ptr<platform::Printer> get();

private:
    AppState& state_;
    platform::ProfileStore& store_;
    Factory factory_;
    std::shared_ptr<platform::Printer> printer_;
};

struct FeatureContext {
    AppState& state;
    platform::ProfileStore& store;
    // The main window: parent of the modules' windows and of their message boxes.
    QMainWindow& window;
    StatusLine& status;
    ProgramPrinter& printer;
    // The one table that says which long jobs may run together; a module's job asks it
    // before it starts.
    core::JobTable& jobs;
    // The menu tree and the tool buttons, to connect the module's commands.
    MenuTree& menus;
    ToolButtons& buttons;
    // The font dialog the planner and the entry list share.
    FontChooser& fonts;
    // The views.
    PimView& pim;
    PlannerView& planner;
    DialerView& dialer;
    ScrivletView& editor;
    // What may be dragged onto the window's controls.
    ControlDrag& drag;
};
