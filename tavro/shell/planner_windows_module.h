#pragma once

// The planner's own windows in the main window: the week view, the Jubilora events, the
// events of today (also the last step of start-up) and the task list, each open at most once,
// printing on the program's printer.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct FeatureContext;

namespace planner {
class Form2;
class Form3;
class Form7;
class Form8;
class PrintSurface;
using PrintSurfaceFactory = std::function<std::unique_ptr<PrintSurface>()>;
} // namespace planner

class PlannerWindowsModule : public QObject {
    Q_OBJECT
public:
    explicit PlannerWindowsModule(FeatureContext& ctx, QObject* parent = nullptr);

    void showWeekView();
    void showJubilora();
    void showEventsForToday();
    void showTaskList();

    // The task list while it is open, or nullptr: its tasks are dragged onto the editor.
    planner::Form3* taskList() const;

private:
    planner::PrintSurfaceFactory plannerPrinter(const QString& jobName);

    FeatureContext& ctx_;
    QPointer<planner::Form2> weekView_;
    QPointer<planner::Form7> jubilora_;
    QPointer<planner::Form8> eventsForToday_;
    QPointer<planner::Form3> taskList_;
};
