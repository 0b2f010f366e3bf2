#pragma once

// The main window's small utilities: the Edit menu, the trash can, Numerette, the printer
// chooser, the Run box, Control Panel and File Manager, the Help menu with context help and F1
// on a highlighted menu item, and the About box.

#include <QObject>

class QLabel;
class QWidget;
class UtilityCommands;
struct FeatureContext;

class UtilitiesModule : public QObject {
    Q_OBJECT
public:
    explicit UtilitiesModule(FeatureContext& ctx, QObject* parent = nullptr);

    UtilityCommands& commands() { return *commands_; }

    // The trash can Image2.
    QLabel* trashCan() const { return trashCan_; }
    // `source` dropped on the trash can.
    void dropOnTrashCan(QWidget* source);

private:
    FeatureContext& ctx_;
    UtilityCommands* commands_ = nullptr;
    QLabel* trashCan_ = nullptr;
};
