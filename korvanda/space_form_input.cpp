// The game window's keyboard and mouse: they only set requests for the next tick (and
// fire missiles); they never move or draw anything.
#include "space_form.h"

#include "error_handler.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWindow>

bool TSpaceFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // An open menu keeps its keys. The menu bar that Alt highlights does not: Alt
        // only works the menu, and the ship stays under the player's hands meanwhile.
        if (QApplication::activePopupWidget())
            return QMainWindow::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt with a key is a menu's or the desktop's, never the game's.
        if (key->modifiers() & Qt::AltModifier)
            return QMainWindow::eventFilter(watched, event);
        bool handled = false;
        TExceptionHandler::guard([&] { handled = KeyMessageHook(key->key()); });
        if (handled)
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The desktop's auto-repeat sends a release before every repeated press; only a
        // real release lets go of the keys.
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool mine = (widget && widget->window() == this) ||
                          (windowHandle() && watched == static_cast<QObject*>(windowHandle()));
        if (!key->isAutoRepeat() && mine)
            FormKeyUp();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TSpaceFrm::KeyMessageHook(int key) {
    GameState& s = m_game.state();
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Insert:
        break;
    default:
        return false;
    }
    s.Turn = 0;
    s.Thrust = false;
    switch (key) {
    case Qt::Key_Space:
        // Only a prepared game has a ship to fire from.
        if (s.FireDelay == 0 && m_prepared)
            m_game.FireMissile();
        break;
    case Qt::Key_Left:
        s.Turn = -1;
        break;
    case Qt::Key_Up:
        s.Thrust = true;
        break;
    case Qt::Key_Right:
        s.Turn = 1;
        break;
    case Qt::Key_Insert:
        s.Shield = true;
        break;
    }
    return true;
}

void TSpaceFrm::FormKeyUp() {
    GameState& s = m_game.state();
    s.Turn = 0;
    s.Thrust = false;
    s.Shield = false;
}

void TSpaceFrm::imgSpaceMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        m_game.state().Thrust = true;
}

void TSpaceFrm::imgSpaceMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        m_game.state().Thrust = false;
}

void TSpaceFrm::imgSpaceMouseMove(int x) {
    GameState& s = m_game.state();
    const int w = m_game.width();
    // The move that our own pointer jump causes is not the player's: it neither turns
    // the ship nor undoes the turn that led to the jump.
    if (m_warpLandingX) {
        const int landing = *m_warpLandingX;
        m_warpLandingX.reset();
        if (x == landing) {
            s.LastMouseX = static_cast<std::int16_t>(x);
            return;
        }
    }
    s.Turn = 0;
    const QPoint pointer = QCursor::pos();
    if (x > w - 20) {
        QCursor::setPos(pointer.x() - (w - 40), pointer.y());
        m_warpLandingX = x - (w - 40);
        s.LastMouseX = 0;
    }
    if (x < 20) {
        QCursor::setPos(pointer.x() + (w - 40), pointer.y());
        m_warpLandingX = x + (w - 40);
        s.LastMouseX = static_cast<std::int16_t>(w);
    }
    if (x < s.LastMouseX)
        s.Turn = -1;
    if (x > s.LastMouseX)
        s.Turn = 1;
    s.LastMouseX = static_cast<std::int16_t>(x);
}
