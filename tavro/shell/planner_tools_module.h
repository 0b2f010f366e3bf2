#pragma once

// The planner's tools in the main window: the quick entries of the pop-up menu, the inserted
// times, the purge of old days, the printed planner page, and the alarms with their timer.

#include <QObject>
#include <QPointer>

struct FeatureContext;

namespace planner {
class AlarmForm;
class AlarmTimer;
} // namespace planner

class PlannerToolsModule : public QObject {
    Q_OBJECT
public:
    explicit PlannerToolsModule(FeatureContext& ctx, QObject* parent = nullptr);

    // "&Purge All Data Before Today".
    void purgeOldDays();
    // "Print Events of &the Day", and the print button in the Planner view.
    void printPlannerPage();
    // "View and Set..." and TButton25: the alarm dialog, made on first use.
    void showAlarms();

private:
    FeatureContext& ctx_;
    planner::AlarmTimer* alarmTimer_ = nullptr; // Timer3
    QPointer<planner::AlarmForm> alarmDialog_;
};
