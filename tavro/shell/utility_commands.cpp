/*
 * Passes menu and tool-button commands on to the parts that do the work, mostly with the main
 * window and the paths and services held since construction. The calculator, Run box and print
 * setup are made on first use and kept in guarded pointers, which turn null when a window is
 * destroyed, so the next call makes a new one. The trash can and context help exist from
 * construction on.
 */
#include "shell/utility_commands.h"

#include "platform/system_info.h"
#include "shell/about_box.h"
#include "shell/calculator.h"
#include "shell/context_help.h"
#include "shell/edit_commands.h"
#include "shell/help_commands.h"
#include "shell/outside_programs.h"
#include "shell/print_setup.h"
#include "shell/run_box.h"

#include <QDir>
#include <QLabel>
#include <QWidget>

UtilityCommands::UtilityCommands(QWidget* window, platform::ProfileStore& store,
                                 const platform::Folders& folders,
                                 std::shared_ptr<PrinterSystem> printers,
                                 std::shared_ptr<platform::SystemInfoSource> systemInfo,
                                 QObject* parent)
    : QObject(parent), window_(window), store_(store), folders_(folders),
      printers_(printers ? std::move(printers) : std::make_shared<CupsPrinterSystem>()),
      systemInfo_(systemInfo ? std::move(systemInfo)
                             : std::make_shared<platform::LiveSystemInfo>()) {
    contextHelp_ = new ContextHelp(
        window_, [this](QWidget*, int topic) { showHelpTopic(window_, helpFile(), topic); }, this);
    // An empty set of parts still builds a can, so dropOnTrashCan can use trash_ without a null
    // check.
    setTrashCanParts({});
}

// Runs before the members go, so print setup, which was handed *printers_, is deleted while the
// printers still exist. Deleting a null pointer does nothing, so windows already gone are no
// problem.
UtilityCommands::~UtilityCommands() {
    delete calculator_.data();
    delete runBox_.data();
    delete printSetup_.data();
}

QString UtilityCommands::helpFile() const {
    return folders_.program + QStringLiteral("/tavro.hlp");
}

void UtilityCommands::editCut() {
    EditCut(window_);
}
void UtilityCommands::editCopy() {
    EditCopy(window_);
}
void UtilityCommands::editPaste() {
    EditPaste(window_);
}

void UtilityCommands::setTrashCanParts(TrashCanParts parts) {
    trash_ = std::make_unique<TrashCan>(std::move(parts), window_);
    // The animation belongs to the can just built, so the pictures must be bound again after each
    // replacement.
    bindTrashCanPictures(trash_->animation(),
                         window_ ? window_->findChild<QLabel*>(QStringLiteral("Image2")) : nullptr);
}

bool UtilityCommands::dropOnTrashCan(const QString& sourceName) {
    return trash_->drop(sourceName);
}

void UtilityCommands::showCalculator() {
    if (!calculator_)
        calculator_ = new Calculator(window_);
    calculator_->showCalculator();
}

void UtilityCommands::showRunBox() {
    if (!runBox_)
        runBox_ = new RunDialog(window_);
    runBox_->showRunBox();
}

void UtilityCommands::showPrintSetup() {
    if (!printSetup_) {
        printSetup_ = new PrintSetup(store_, folders_.windowsFile(QStringLiteral("WIN.INI")),
                                     *printers_, window_);
        // Connected only when the window is made; connecting on every call would repeat the signal
        // for one change.
        connect(printSetup_, &PrintSetup::winIniChanged, this, &UtilityCommands::winIniChanged);
    }
    printSetup_->show();
    printSetup_->raise();
    printSetup_->activateWindow();
}

// The leading :: picks the free function; without it this method would call itself without end.
void UtilityCommands::startControlPanel() {
    ::startControlPanel();
}

void UtilityCommands::startFileManager() {
    ::startFileManager(QDir::homePath());
}

void UtilityCommands::helpContents() {
    showHelpContents(window_, helpFile());
}
void UtilityCommands::helpOnHelp() {
    showHelpOnHelp(window_);
}
void UtilityCommands::helpSearch() {
    showHelpSearch(window_, helpFile());
}
void UtilityCommands::contextHelp() {
    contextHelp_->setHelpMode(true);
}

void UtilityCommands::showAbout() {
    ShowAboutBox(window_, *systemInfo_, folders_.windows);
}
