/*
 * Keeps tasks in an INI file, where the text of a task serves both as key and as value in the
 * Tasks section, with a counter in a section of its own. Loading sets the counter to the length of
 * the list, while adding and removing change task and counter within one update of the file. The
 * same section name is used to look up a task's note in a day file.
 */
#include "planner/task_list.h"

#include "planner/ini_key_text.h"
#include "platform/folders.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <cmath>

using platform::IniDocument;
using platform::Status;

namespace planner {

namespace {

const QString tasksSection = QStringLiteral("Tasks");
const QString counterSection = QStringLiteral("TasksNu");
const QString counterKey = QStringLiteral("Number");

// Text that gives no finite number, or one of 1e15 and more in size, counts as 0, which keeps the
// conversion within range. A fraction is cut off.
long long counterValue(const QString& text) {
    const double v = platform::Val(text);
    return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(v) : 0;
}

// The value as written: the reader takes one pair of surrounding quotes off a value, so a
// task that is quoted itself is written inside one more pair.
QString protectedValue(const QString& task) {
    // The size check keeps a lone quote character from counting as its own closing partner. A task
    // "milk" with its quotes is written as ""milk"", so one pair is left after reading.
    if (task.size() >= 2 && (task.front() == u'"' || task.front() == u'\'') &&
        task.back() == task.front())
        return u'"' + task + u'"';
    return task;
}

} // namespace

TaskFile::TaskFile(platform::ProfileStore& store, QString path)
    : store_(store), path_(std::move(path)) {}

QString TaskFile::pathIn(const platform::Folders& folders) {
    return folders.programFile(QStringLiteral("tasks.dat"));
}

QString TaskFile::refusal(const QString& task) {
    return keyTextRefusal(task, QStringLiteral("A task"));
}

platform::Result<TaskFile::Listing> TaskFile::load() {
    // An edit that changes nothing writes nothing; it fails only when the file cannot be read.
    if (!store_.update(path_, [](IniDocument&) {}))
        return platform::Result<Listing>::failure(store_.lastError());
    Listing listing;
    for (const QString& key : store_.keys(path_, tasksSection))
        listing.tasks.append(
            platform::Trim(store_.readString(path_, tasksSection, platform::Trim(key))));
    // A failure here is only noted in the listing, so the tasks already read still reach the
    // caller.
    if (!store_.writeString(path_, counterSection, counterKey, platform::Str(listing.tasks.size())))
        listing.counterError = store_.lastError();
    return listing;
}

Status TaskFile::add(const QString& task) {
    if (const QString why = refusal(task); !why.isEmpty())
        return Status::failure(why);
    const QString text = keyText(task);
    const bool written = store_.update(path_, [&](IniDocument& doc) {
        const long long counter = counterValue(doc.value(counterSection, counterKey, QString()));
        doc.setValue(tasksSection, text, protectedValue(text));
        // A counter of 0 or below, or one that cannot be read as a number, starts again at 1;
        // otherwise 4 becomes 5.
        doc.setValue(counterSection, counterKey, QString::number(counter > 0 ? counter + 1 : 1));
    });
    return written ? Status() : Status::failure(store_.lastError());
}

Status TaskFile::remove(const QString& task) {
    const QString key = keyText(task);
    const bool written = store_.update(path_, [&](IniDocument& doc) {
        if (!key.isEmpty())
            doc.removeKey(tasksSection, key);
        const long long counter = counterValue(doc.value(counterSection, counterKey, QString()));
        // The counter may reach 0 or less here; the next add starts it again at 1, and the next
        // load sets it to the length of the list.
        doc.setValue(counterSection, counterKey, QString::number(counter - 1));
    });
    return written ? Status() : Status::failure(store_.lastError());
}

QString TaskFile::note(platform::ProfileStore& store, const QString& dayFile, const QString& task) {
    // A text that add would refuse as a key is not looked up, and gives an empty note just as a
    // missing day file name does.
    if (dayFile.isEmpty() || !refusal(task).isEmpty())
        return QString();
    return store.readString(dayFile, tasksSection, keyText(task));
}

} // namespace planner
