#pragma once

// The main window's small commands in one place: the Edit menu, the trash can, Numerette, the
// printer chooser, the Run box, Control Panel and File Manager, the Help menu with context
// help, and the About box. The main window connects its menu items and tool buttons to these
// calls; each window-opening call shows its window without making it modal, and brings one
// that is already open to the front as it is.

#include "platform/folders.h"
#include "shell/trash_can.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Calculator;
class ContextHelp;
class RunDialog;
class PrintSetup;
class PrinterSystem;
class QWidget;
class AboutBox;

namespace platform {
class ProfileStore;
class SystemInfoSource;
} // namespace platform

class UtilityCommands : public QObject {
    Q_OBJECT
public:
    // `window` is the main window; `folders` must outlive this object. The printers and the
    // system's figures are the real ones unless others are given.
    UtilityCommands(QWidget* window, platform::ProfileStore& store,
                    const platform::Folders& folders,
                    std::shared_ptr<PrinterSystem> printers = nullptr,
                    std::shared_ptr<platform::SystemInfoSource> systemInfo = nullptr,
                    QObject* parent = nullptr);
    ~UtilityCommands() override;

    // Edit menu: on the control that has the focus in the main window.
    void editCut();
    void editCopy();
    void editPaste();

    // The trash can: the views' side of it, then the drops on `Image2`.
    void setTrashCanParts(TrashCanParts parts);
    bool dropOnTrashCan(const QString& sourceName);
    TrashCan* trashCan() const { return trash_.get(); }

    void showCalculator();
    void showPrintSetup();
    void showRunBox();
    void startControlPanel();
    void startFileManager();

    void helpContents();
    void helpOnHelp();
    void helpSearch();
    // "Conte&xt Sensitive" and `ToolButton1`: the next click in the main window is reported.
    void contextHelp();

    void showAbout();

    // The open windows, or nullptr.
    Calculator* calculator() const { return calculator_; }
    RunDialog* runBox() const { return runBox_; }
    PrintSetup* printSetup() const { return printSetup_; }
    ContextHelp* contextHelpControl() const { return contextHelp_; }

signals:
    // The printer chooser changed WIN.INI's section (the default printer).
    void winIniChanged(const QString& section);

private:
    QString helpFile() const;

    QWidget* window_;
    platform::ProfileStore& store_;
    const platform::Folders& folders_;
    std::shared_ptr<PrinterSystem> printers_;
    std::shared_ptr<platform::SystemInfoSource> systemInfo_;
    std::unique_ptr<TrashCan> trash_;
    ContextHelp* contextHelp_ = nullptr;
    QPointer<Calculator> calculator_;
    QPointer<RunDialog> runBox_;
    QPointer<PrintSetup> printSetup_;
};
