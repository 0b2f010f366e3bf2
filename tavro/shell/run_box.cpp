/*
 * Builds the Run box and turns its command line into a program start. A typed line, or a path put
 * in by the file chooser, stays in Text1 as plain text until run() splits it and passes the parts
 * to the platform launcher. browse() writes the path quoted, so that this split gives the same
 * path back as one word. The path chosen last is kept in chosen_ between calls, and hiding the box
 * clears nothing.
 */
#include "shell/run_box.h"

#include "core/controls.h"
#include "platform/launcher.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace {

// Lets folders and executable files through, so the "Programs" filter shows what can be run.
class ExecutableFilter : public QSortFilterProxyModel {
public:
    bool enabled = true;

protected:
    // Folders pass because hiding them would leave no way to reach programs further down; a file
    // needs its execute permission. With the filter off, or a source that is not a file system
    // model, nothing is held back.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!enabled)
            return true;
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || (info.isFile() && info.isExecutable());
    }
};

const QString programsFilter = QStringLiteral("Programs (*)");
const QString allFilesFilter = QStringLiteral("All Files (*)");

} // namespace

RunDialog::RunDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Run..."));
    // The real dialog is the default; setFileChooser can put another function in its place.
    chooser_ = &RunDialog::chooseProgramFile;

    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    row->addLayout(left, 1);
    auto* label = named<QLabel>("Label1", QStringLiteral("Command Line:"));
    left->addWidget(label);
    Text1 = named<QLineEdit>("Text1");
    Text1->setMinimumWidth(260);
    label->setBuddy(Text1);
    left->addWidget(Text1);
    Check1 = named<QCheckBox>("Check1", QStringLiteral("Run &Minimizied"));
    left->addWidget(Check1);
    left->addStretch(1);

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    auto* runButton = named<QPushButton>("Command2", QStringLiteral("&Run"));
    runButton->setDefault(true);
    auto* cancelButton = named<QPushButton>("Command1", QStringLiteral("&Cancel"));
    auto* browseButton = named<QPushButton>("Command3", QStringLiteral("&Browse"));
    buttons->addWidget(runButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(browseButton);
    buttons->addStretch(1);

    connect(runButton, &QPushButton::clicked, this, &RunDialog::run);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(browseButton, &QPushButton::clicked, this, &RunDialog::browse);
}

// show() returns at once instead of blocking as exec() would. raise() and activateWindow() matter
// when the box is already open behind another window.
void RunDialog::showRunBox() {
    show();
    raise();
    activateWindow();
    Text1->setFocus();
}

void RunDialog::run() {
    // The line is split into a program and its arguments as a shell splits words, but never
    // handed to a shell; a line with an unclosed quote, or a program that cannot be started,
    // is skipped without a message.
    const platform::CommandLine command = platform::splitCommandLine(Text1->text());
    // A blank line gives an empty program too: nothing starts, yet the box still hides below.
    if (!command.program.isEmpty())
        platform::launcher().start(command.program, command.arguments,
                                   Check1->isChecked() ? platform::WindowStyle::Minimized
                                                       : platform::WindowStyle::Normal);
    hide();
}

void RunDialog::browse() {
    // An empty chooser function counts as a cancel, since calling it would throw.
    const QString file = chooser_ ? chooser_(this) : QString();
    if (!file.isEmpty())
        chosen_ = file;
    // The dialog keeps the last chosen name, so a cancel puts that name in again.
    if (!chosen_.isEmpty())
        Text1->setText(platform::quoteArgument(chosen_));
}

QString RunDialog::chooseProgramFile(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Run..."));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the filter below needs Qt's dialog
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({programsFilter, allFilesFilter});
    // The filter starts enabled, which matches Programs being the first name filter. setProxyModel
    // makes the dialog its parent, so it is deleted with the dialog.
    auto* filter = new ExecutableFilter;
    dialog.setProxyModel(filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [filter](const QString& chosen) {
                         filter->enabled = chosen == programsFilter;
                         // The proxy remembers which rows it accepted, so a changed flag shows
                         // only after the rows are filtered again.
                         filter->invalidate();
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
