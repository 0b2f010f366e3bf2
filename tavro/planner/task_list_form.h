#pragma once

// Form3, "Daily Personal Task List": the tasks of tasks.dat, one per line. "&Add Task" stores
// the typed task, "&Remove Task" the selected one (the first when none is selected), "&Print
// Tasks" prints them; a click on a task shows the note today's day file keeps for it. A task
// can be dragged from the list onto the editor, which asks draggedTask() for its text.

#include "planner/print_surface.h"
#include "planner/task_list.h"
#include "platform/civil_date.h"
#include "platform/folders.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace platform {
class ProfileStore;
}

namespace planner {

class TaskListForm : public QWidget {
    Q_OBJECT
public:
    // Reads the tasks; a file that cannot be read is said once, and the list shows nothing.
    TaskListForm(platform::ProfileStore& store, platform::Folders folders,
                 QWidget* parent = nullptr);

    void setPrinter(PrintSurfaceFactory printer) { printer_ = std::move(printer); }

    QStringList tasks() const; // the list's lines
    // The task a drag from the list carries: the selected line; empty when none is selected.
    QString draggedTask() const;
    // The control a drag starts from (List1), for the window's drag helper.
    QWidget* dragSource() const;

    void addTask();    // Command1
    void removeTask(); // Command2
    void printTasks(); // Command3

    // The task-list printout of these tasks for `today`; does not end the document.
    static void print(const QStringList& tasks, const platform::CivilDate& today,
                      PrintSurface& surface);

private:
    void showNote();

    platform::ProfileStore& store_;
    platform::Folders folders_;
    TaskFile tasks_;
    PrintSurfaceFactory printer_;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
};

} // namespace planner
