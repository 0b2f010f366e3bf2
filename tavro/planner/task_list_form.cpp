/*
 * Shows the stored tasks in a list and turns the buttons into changes of the task file, notes and
 * printouts. A change goes to the TaskFile first, and the list follows only after that succeeded,
 * so a failed write leaves the window as it was. The list is filled once, by the constructor, and
 * then edited line by line, so it can differ from the file until the window is opened again.
 * Removing, dragging and the note lookup use the text of the current line as the task's key, and
 * printing takes the lines as shown.
 */
#include "planner/task_list_form.h"

#include "core/controls.h"
#include "planner/context_help.h"
#include "planner/ini_key_text.h"
#include "planner/planner_dates.h"
#include "platform/clock.h"
#include "platform/message_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

namespace planner {

namespace {

// Serves as window title, as title of the message boxes and as the name given to printDocument.
const QString caption = QStringLiteral("Daily Personal Task List");
constexpr int helpContext = 15;

} // namespace

// Members are initialized in the order they are declared, so folders_ already holds the moved
// value when pathIn reads it; the parameter must not be used after that.
TaskListForm::TaskListForm(platform::ProfileStore& store, platform::Folders folders,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), folders_(std::move(folders)),
      tasks_(store, TaskFile::pathIn(folders_)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(caption);
    // Closing deletes the form, so an instance that will be closed must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(6600), twips(4800));

    auto* Label1 = named<QLabel>("Label1", this);
    Label1->setText(QStringLiteral("Time, Task, Notes:"));
    Label1->setGeometry(twips(240), twips(180), twips(3000), twips(255));
    Text1 = named<QLineEdit>("Text1", this);
    Text1->setGeometry(twips(240), twips(450), twips(4560), twips(315));
    Label1->setBuddy(Text1);
    List1 = named<QListWidget>("List1", this);
    List1->setAccessibleName(QStringLiteral("Tasks"));
    List1->setFont(QFont(QStringLiteral("Arial")));
    List1->setGeometry(twips(240), twips(900), twips(4560), twips(3600));

    auto* add = named<QPushButton>("Command1", this);
    add->setText(QStringLiteral("&Add Task"));
    auto* remove = named<QPushButton>("Command2", this);
    remove->setText(QStringLiteral("&Remove Task"));
    auto* print = named<QPushButton>("Command3", this);
    print->setText(QStringLiteral("&Print Tasks"));
    auto* close = named<QPushButton>("Command4", this);
    close->setText(QStringLiteral("&Close"));
    // Counts in twips: the buttons stand at 450, 930, 1410 and 1890, which leaves top at 2370 and
    // puts the help button at 2610.
    int top = 450;
    for (QPushButton* b : {add, remove, print, close}) {
        b->setGeometry(twips(5040), twips(top), twips(1335), twips(375));
        ContextHelp::setContext(b, helpContext);
        top += 480;
    }
    auto* helpButton = named<QToolButton>("ToolButton1", this);
    helpButton->setGeometry(twips(5040), twips(top + 240), twips(375), twips(375));
    helpButton->setIcon(QIcon::fromTheme(QStringLiteral("help-contextual")));
    helpButton->setText(QStringLiteral("?"));
    helpButton->setToolTip(QStringLiteral("Help"));
    auto* help = new ContextHelp(this, folders_.programFile(QStringLiteral("tavro.hlp")));

    connect(add, &QPushButton::clicked, this, &TaskListForm::addTask);
    connect(remove, &QPushButton::clicked, this, &TaskListForm::removeTask);
    connect(print, &QPushButton::clicked, this, &TaskListForm::printTasks);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(helpButton, &QToolButton::clicked, help, &ContextHelp::start);
    connect(List1, &QListWidget::itemClicked, this, &TaskListForm::showNote);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area may start away from 0,0, for instance beside a panel, so its origin
        // is added to the centring offset.
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // Loading comes last because its message box needs this window as parent, already titled and
    // placed. After a failure the buttons stay enabled, and an add then reports its own error.
    const platform::Result<TaskFile::Listing> listing = tasks_.load();
    if (!listing) {
        platform::messageBox(listing.error() +
                                 QStringLiteral("\nNo tasks can be shown or changed."),
                             platform::Buttons::Ok, platform::Icon::Exclamation, caption, this);
        return;
    }
    List1->addItems(listing->tasks);
    // A counter that could not be rewritten does not spoil the tasks that were read, so they are
    // listed before the message.
    if (!listing->counterError.isEmpty())
        platform::messageBox(listing->counterError, platform::Buttons::Ok,
                             platform::Icon::Exclamation, caption, this);
}

QStringList TaskListForm::tasks() const {
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out.append(List1->item(i)->text());
    return out;
}

QString TaskListForm::draggedTask() const {
    const QListWidgetItem* item = List1->currentItem();
    // A list can have a current line that is not selected, so both are checked.
    return item && item->isSelected() ? item->text() : QString();
}

QWidget* TaskListForm::dragSource() const {
    return List1;
}

void TaskListForm::addTask() {
    const QString task = Text1->text();
    if (const platform::Status added = tasks_.add(task); !added) {
        platform::messageBox(added.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    // The line must equal the stored key, without outer blanks, because a later remove or note
    // lookup passes the line's text back. Adding a stored task again gives a second line for one
    // key.
    List1->addItem(keyText(task));
}

void TaskListForm::removeTask() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        item = List1->count() > 0 ? List1->item(0) : nullptr;
    // With an empty list an empty text goes down, which still lowers the counter, for example from
    // 0 to -1.
    const platform::Status removed = tasks_.remove(item ? item->text() : QString());
    if (!removed) {
        platform::messageBox(removed.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             caption, this);
        return;
    }
    if (item) {
        // Deleting the item also takes its line out of the list widget, so no separate removal is
        // needed.
        delete item;
        Text1->clear();
    }
}

void TaskListForm::showNote() {
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    // Replaces whatever was typed; a task without a note empties the box.
    Text1->setText(
        TaskFile::note(store_, dayFilePath(folders_, platform::clock().today()), item->text()));
}

void TaskListForm::print(const QStringList& tasks, const platform::CivilDate& today,
                         PrintSurface& surface) {
    const QString family = QStringLiteral("Arial"); // the list's font
    LinePrinter out(surface);
    out.setFont({family, 14.5, false});
    out.printLine(QStringLiteral("Tavelin: Tasks of the Day for ") + longDate(today));
    // The two blank lines are printed in the title font, so the first task starts three 14.5 point
    // lines down.
    out.printLine();
    out.printLine();
    out.setFont({family, 11.5, false});
    for (const QString& task : tasks)
        out.printLine(task);
}

void TaskListForm::printTasks() {
    const QStringList shown = tasks();
    const platform::CivilDate today = platform::clock().today();
    // The callback holds the list and the date by reference, so it must run before this method
    // returns.
    printDocument(this, printer_, caption,
                  [&](PrintSurface& surface) { print(shown, today, surface); });
}

} // namespace planner
