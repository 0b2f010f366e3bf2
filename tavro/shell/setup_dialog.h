/*
 * Declares a dialog that holds one control for each setting and passes them on as a SetupSettings
 * value. The settings are read once, in the constructor, and written only by accept().
 */
#pragma once

// The setup dialog: shows the settings of ZEMI.INI and writes them back on OK.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
struct AppState;
struct SetupSettings;

namespace platform {
class ProfileStore;
}

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    SetupDialog(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);

    // What the controls show, as they would be written.
    SetupSettings shownSettings() const;

private:
    void build();
    void load();
    void accept() override;
    void showHour(QLabel* label, int value);
    void showStoredHour(QScrollBar* bar, QLabel* label, const QString& stored);

    // Both references are used until the dialog closes, so the state and the store must outlive
    // it.
    AppState& state_;
    platform::ProfileStore& store_;
    // Index i stands for port COM i+1.
    std::array<QRadioButton*, 8> ports_{};
    QRadioButton* tone_ = nullptr;
    QRadioButton* pulse_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* init_ = nullptr;
    QCheckBox* log_ = nullptr;
    QCheckBox* telephone_ = nullptr;
    QCheckBox* fax_ = nullptr;
    QCheckBox* tab_ = nullptr;
    QLineEdit* salutation_ = nullptr;
    QScrollBar* start_ = nullptr;
    QScrollBar* end_ = nullptr;
    // These labels hold the hour texts that are saved; the bars only change them.
    QLabel* startLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QCheckBox* always_ = nullptr;
    QRadioButton* left_ = nullptr;
    QRadioButton* right_ = nullptr;
    QRadioButton* center_ = nullptr;
};
