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
class WeekViewForm;
class TaskListForm;
class JubiloraForm;
class EventsTodayForm;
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
    planner::TaskListForm* taskList() const;

private:
    planner::PrintSurfaceFactory plannerPrinter(const QString& jobName);

    FeatureContext& ctx_;
    QPointer<planner::WeekViewForm> weekView_;
    QPointer<planner::JubiloraForm> jubilora_;
    QPointer<planner::EventsTodayForm> eventsForToday_;
    QPointer<planner::TaskListForm> taskList_;
};
