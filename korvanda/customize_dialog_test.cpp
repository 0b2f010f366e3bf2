/*
 * Drives the dialog without showing it: each test that needs loaded controls calls FormActivate
 * itself, then calls the button handlers directly and compares the game state with the controls.
 * The controls are private, so the helpers find them by object name.
 */
#include "customize_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpontaneKeyEvent>

namespace {
// findChild searches nested children too, so the box is found inside its group. An unknown name
// gives null, which the tests would dereference.
QCheckBox* box(TCustomize& dialog, const char* name) {
    return dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
}
QScrollBar* gravity(TCustomize& dialog) {
    return dialog.findChild<QScrollBar*>("scrlGrav");
}
} // namespace

TEST(TCustomize, OkWithoutChangesKeepsTheState) {
    GameState state;
    // 2510 lies within the bar's range and is a whole number, so it survives the trip from float
    // to bar and back.
    state.Gravity = 2510;
    state.ThrustFactor = 2;
    state.GravityRoids = true;
    state.GravityShip = false;
    TCustomize dialog(state);
    dialog.FormActivate();
    EXPECT_FALSE(box(dialog, "chkGravShip")->isChecked());
    EXPECT_TRUE(box(dialog, "chkThrust")->isChecked());
    EXPECT_EQ(gravity(dialog)->value(), 2510);
    dialog.btnOKClick();
    EXPECT_EQ(state.Gravity, 2510.0f);
    EXPECT_EQ(state.ThrustFactor, 2.0f);
    EXPECT_TRUE(state.GravityRoids);
    EXPECT_FALSE(state.GravityShip);
}

TEST(TCustomize, OkWritesTheControls) {
    GameState state;
    TCustomize dialog(state);
    dialog.FormActivate();
    box(dialog, "chkGravMissile")->setChecked(false);
    box(dialog, "chkEarthHurts")->setChecked(true);
    box(dialog, "chkThrust")->setChecked(true);
    gravity(dialog)->setValue(3990);
    // Restored from the task bar, the dialog keeps what the player set.
    QShowEvent restored;
    // Marks the event as coming from the window system. Without it showEvent would call
    // FormActivate and put the old state back over the changes made above.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(&dialog, &restored);
    dialog.btnOKClick();
    EXPECT_FALSE(state.GravityMissiles);
    EXPECT_TRUE(state.EarthHurtsShip);
    EXPECT_EQ(state.ThrustFactor, 2.0f);
    EXPECT_EQ(state.Gravity, 3990.0f);
}

TEST(TCustomize, DefaultThenCancelChangesNothing) {
    GameState state;
    // Both values differ from what Default puts in the controls, 3000 and unticked, so a default
    // that leaked into the state would show.
    state.Gravity = 2000;
    state.EarthHurtsShip = true;
    TCustomize dialog(state);
    dialog.FormActivate();
    dialog.btnDefaultClick();
    EXPECT_EQ(gravity(dialog)->value(), 3000);
    EXPECT_FALSE(box(dialog, "chkEarthHurts")->isChecked());
    EXPECT_TRUE(box(dialog, "chkGravShip")->isChecked());
    dialog.btnCancelClick();
    EXPECT_EQ(state.Gravity, 2000.0f);
    EXPECT_TRUE(state.EarthHurtsShip);
}

TEST(TCustomize, TheGravityBarKeepsItsRange) {
    GameState state;
    TCustomize dialog(state);
    QScrollBar* bar = gravity(dialog);
    EXPECT_EQ(bar->minimum(), 2000);
    EXPECT_EQ(bar->maximum(), 4000);
    EXPECT_EQ(bar->singleStep(), 10);
    EXPECT_EQ(bar->pageStep(), 50);
    // A value above the maximum is clamped, not refused.
    bar->setValue(9000);
    EXPECT_EQ(bar->value(), 4000);
}
