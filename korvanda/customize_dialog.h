// The options dialog `TCustomize`: gravity strength, what gravity acts on, Earth damage to
// the ship and high thrust. It reads and writes the game state directly.
#pragma once

#include "game_state.h"

#include <QDialog>

class QCheckBox;
class QScrollBar;

class TCustomize : public QDialog {
    Q_OBJECT
public:
    TCustomize(GameState& state, QWidget* parent = nullptr);

    // Game state into the controls; runs each time the dialog is shown.
    void FormActivate();
    void btnOKClick();
    void btnCancelClick();
    void btnDefaultClick();
    void SetDefaults();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& m_state;
    QCheckBox* chkGravShip = nullptr;
    QCheckBox* chkGravMissile = nullptr;
    QCheckBox* chkGravRoids = nullptr;
    QCheckBox* chkEarthHurts = nullptr;
    QCheckBox* chkThrust = nullptr;
    QScrollBar* scrlGrav = nullptr;
};
