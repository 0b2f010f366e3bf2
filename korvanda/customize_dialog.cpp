/*
 * Builds the options dialog in code and moves values between its controls and the shared game
 * state. Showing the dialog loads the state through FormActivate, the player then edits only the
 * controls, and OK copies them back. Default changes just the controls, so Cancel still discards
 * everything. The state is held by reference and must outlive the dialog.
 */
#include "customize_dialog.h"

#include "error_handler.h"
#include "rounding.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

namespace {
// Gives a widget its object name and its position relative to its parent, and returns it with its
// own type so creation and placement fit in one expression. The names are what findChild looks up,
// so renaming one breaks such lookups.
template <typename T> T* place(T* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}
} // namespace

TCustomize::TCustomize(GameState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("Customize"));
    setWindowTitle(QStringLiteral("Customize Astrovel"));
    setFixedSize(423, 276);
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(13);
    setFont(arial);

    auto* panel = place(new QFrame(this), "Panel1", 8, 8, 401, 217);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* gravity =
        place(new QGroupBox(QStringLiteral("Gravity"), panel), "grpGravity", 16, 8, 369, 121);
    chkGravShip = place(new QCheckBox(QStringLiteral("Affects &Ship"), gravity), "chkGravShip", 16,
                        24, 97, 17);
    chkGravMissile = place(new QCheckBox(QStringLiteral("Affects &Missiles"), gravity),
                           "chkGravMissile", 120, 24, 113, 17);
    chkGravRoids = place(new QCheckBox(QStringLiteral("Affects &Asteroids"), gravity),
                         "chkGravRoids", 240, 24, 121, 17);
    auto* strength = place(new QLabel(QStringLiteral("&Gravitational Strength"), gravity), "Label1",
                           128, 50, 124, 16);
    strength->setAlignment(Qt::AlignCenter);
    scrlGrav = place(new QScrollBar(Qt::Horizontal, gravity), "scrlGrav", 16, 72, 337, 17);
    // The range comes before the value because setValue clamps to the current range: with the
    // default 0 to 99, 3000 would become 99.
    scrlGrav->setRange(2000, 4000);
    scrlGrav->setSingleStep(10);
    scrlGrav->setPageStep(50);
    scrlGrav->setValue(3000);
    // The label's Alt+G shortcut moves the focus to its buddy, as a label cannot take input
    // itself.
    strength->setBuddy(scrlGrav);
    place(new QLabel(QStringLiteral("Weak"), gravity), "Label2", 16, 96, 34, 16);
    auto* strong = place(new QLabel(QStringLiteral("Strong"), gravity), "Label3", 312, 96, 38, 16);
    strong->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* ship = place(new QGroupBox(QStringLiteral("Ship"), panel), "grpShip", 16, 136, 369, 57);
    chkEarthHurts = place(new QCheckBox(QStringLiteral("&Earth collisions damage Ship"), ship),
                          "chkEarthHurts", 8, 24, 193, 17);
    chkThrust =
        place(new QCheckBox(QStringLiteral(" High &Thrust"), ship), "chkThrust", 232, 24, 121, 17);
    chkGravShip->setChecked(true);
    chkGravMissile->setChecked(true);

    // Creates a button of the bottom row and ties its click to a member function. The handler runs
    // inside the guard because Qt does not support exceptions leaving a slot.
    auto button = [this](const QString& caption, const char* name, int x,
                         void (TCustomize::*handler)()) {
        auto* b = place(new QPushButton(caption, this), name, x, 240, 81, 25);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { TExceptionHandler::guard([&] { (this->*handler)(); }); });
        return b;
    };
    button(QStringLiteral("&OK"), "btnOK", 136, &TCustomize::btnOKClick)->setDefault(true);
    button(QStringLiteral("&Cancel"), "btnCancel", 232, &TCustomize::btnCancelClick);
    button(QStringLiteral("&Default"), "btnDefault", 328, &TCustomize::btnDefaultClick);
}

// The window system's own show events are spontaneous; those caused by the program's show or exec
// are not, and only they reload the controls.
void TCustomize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is not shown anew: keep the player's changes.
    if (!event->spontaneous())
        TExceptionHandler::guard([&] { FormActivate(); });
}

void TCustomize::FormActivate() {
    chkGravShip->setChecked(m_state.GravityShip);
    chkGravMissile->setChecked(m_state.GravityMissiles);
    chkGravRoids->setChecked(m_state.GravityRoids);
    chkEarthHurts->setChecked(m_state.EarthHurtsShip);
    // The box stands for exactly two factors, 1 and 2, the values btnOKClick writes. Any other
    // factor leaves the box as it was, and OK then replaces that factor with 1 or 2.
    if (m_state.ThrustFactor == 1.0f)
        chkThrust->setChecked(false);
    if (m_state.ThrustFactor == 2.0f)
        chkThrust->setChecked(true);
    // The bar holds whole numbers from 2000 to 4000, so a gravity of 4500 would show as 4000 and
    // be stored as 4000 on OK.
    scrlGrav->setValue(roundHalfEven(m_state.Gravity));
}

// The only place where the dialog changes the game state. Every option is written, changed or not,
// before accept closes the dialog.
void TCustomize::btnOKClick() {
    m_state.GravityShip = chkGravShip->isChecked();
    m_state.GravityMissiles = chkGravMissile->isChecked();
    m_state.GravityRoids = chkGravRoids->isChecked();
    m_state.EarthHurtsShip = chkEarthHurts->isChecked();
    m_state.ThrustFactor = chkThrust->isChecked() ? 2.0f : 1.0f;
    m_state.Gravity = static_cast<float>(scrlGrav->value());
    accept();
}

void TCustomize::btnCancelClick() {
    reject();
}

void TCustomize::btnDefaultClick() {
    SetDefaults();
}

// Touches only the controls; the game state follows when the player presses OK.
void TCustomize::SetDefaults() {
    chkGravShip->setChecked(true);
    chkGravMissile->setChecked(true);
    chkGravRoids->setChecked(false);
    chkEarthHurts->setChecked(false);
    chkThrust->setChecked(false);
    scrlGrav->setValue(3000);
}
