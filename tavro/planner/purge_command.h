#pragma once

// "&Purge All Data Before Today": the calendar first shows today, the user is asked, and the
// purge runs with its progress on the status line. What could not be done is said in one
// message at the end; "Finished..." is said only when everything was purged.

#include "platform/civil_date.h"
#include "platform/folders.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {
class ProfileStore;
}

namespace planner {

struct PurgeCommandHooks {
    std::function<void()> showToday;               // the calendar's Today command
    std::function<void(const QString&)> setStatus; // the status line, drawn at once
};

// True when the purge ran (the user said Yes), whatever it could delete.
bool purgeBeforeToday(QWidget* parent, platform::ProfileStore& store,
                      const platform::Folders& folders, const platform::CivilDate& today,
                      const PurgeCommandHooks& hooks);

} // namespace planner
