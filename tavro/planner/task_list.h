#pragma once

// tasks.dat: the daily task list. Section [Tasks] holds one key per task, named by the task's
// text, with the text as its value; section [TasksNu] key "Number" counts them (written
// without blanks by Add and Remove, with a leading blank by a load). Keys keep the order in
// which they were first written.
//
// Each change is one atomic write. A file that exists but cannot be read is never written,
// so a change cannot replace it with less than it holds.

#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace platform {
struct Folders;
class ProfileStore;
} // namespace platform

namespace planner {

class TaskFile {
public:
    TaskFile(platform::ProfileStore& store, QString path);
    // tasks.dat in the program folder.
    static QString pathIn(const platform::Folders& folders);

    // Why a task cannot be stored (the message to show); empty when it can. A stored task is
    // the typed text without blanks or tabs at its ends.
    static QString refusal(const QString& task);

    struct Listing {
        QStringList tasks;    // in file order
        QString counterError; // why the counter could not be rewritten; empty when it was
    };
    // Every task; rewrites the counter with the number found. Fails, writing nothing, when
    // the file exists but cannot be read.
    platform::Result<Listing> load();

    // Stores the task and steps the counter ("1" when it held nothing above 0).
    platform::Status add(const QString& task);
    // Removes the task (none: an empty text) and lowers the counter, also when there was
    // nothing to remove.
    platform::Status remove(const QString& task);

    // The note filed under the task in a day file's section [Tasks]; empty when none.
    static QString note(platform::ProfileStore& store, const QString& dayFile, const QString& task);

private:
    platform::ProfileStore& store_;
    QString path_;
};

} // namespace planner
