// The game keys typed into the shown game window, through the window system's path: the
// menu bar's Alt handling and open menus see them as they would on the desktop.
#include "space_form.h"

#include "error_handler.h"
#include "high_scores_dialog.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class SpaceFrmKeys : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedFolder = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        m_savedResponder = MessageDialog::setResponder([](const MessageDialog::Request&) {});
        m_savedHandler = TExceptionHandler::setCurrent(&TExceptionHandler::HandleException);
        openWindow();
    }
    void openWindow() {
        window.reset();
        SpaceFrmSetup setup;
        setup.seed = 77;
        window = std::make_unique<TSpaceFrm>(setup);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The first activation runs from the event loop.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->prepared(); }, 5000));
        window->timer()->stop(); // the requests stay for the test to read
    }
    void TearDown() override {
        window.reset();
        TExceptionHandler::setCurrent(m_savedHandler);
        MessageDialog::setResponder(m_savedResponder);
        QDir::setCurrent(m_savedFolder);
    }
    GameState& s() { return window->game().state(); }
    // A key typed on the keyboard: it goes where the window system sends it (the focus
    // widget, an open menu, a modal dialog).
    static void type(QWindow* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(target, key, modifiers);
    }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        type(window->windowHandle(), key, modifiers);
    }
    // Taps Alt alone, as the desktop reports it: a press and a release of Alt.
    void tapAlt() {
        QTest::keyPress(window->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    }
    // Whether each of the game keys still sets its request or fires, and a release still
    // lets go.
    void expectGameKeysAct(const char* after) {
        const struct {
            Qt::Key key;
            int turn;
            bool thrust, shield;
        } cases[] = {{Qt::Key_Left, -1, false, false},
                     {Qt::Key_Right, 1, false, false},
                     {Qt::Key_Up, 0, true, false},
                     {Qt::Key_Insert, 0, false, true}};
        for (const auto& c : cases) {
            s().Turn = 0, s().Thrust = false, s().Shield = false;
            QTest::keyPress(window->windowHandle(), c.key);
            EXPECT_EQ(s().Turn, c.turn) << after << ", key " << c.key;
            EXPECT_EQ(s().Thrust, c.thrust) << after << ", key " << c.key;
            EXPECT_EQ(s().Shield, c.shield) << after << ", key " << c.key;
            QTest::keyRelease(window->windowHandle(), c.key);
            EXPECT_FALSE(s().Shield) << after << ", the release of key " << c.key;
        }
        s().FireDelay = 0;
        const int missiles = liveMissiles();
        type(Qt::Key_Space);
        EXPECT_EQ(liveMissiles(), missiles + 1) << after << ", space fires";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << after;
    }
    int liveMissiles() {
        int live = 0;
        for (auto life : s().MissileLife)
            live += life > 0;
        return live;
    }
    QMenu* menu(const char* name) { return window->findChild<QMenu*>(QString::fromLatin1(name)); }

    std::unique_ptr<TSpaceFrm> window;

private:
    QTemporaryDir m_folder;
    QString m_savedFolder;
    MessageDialog::Responder m_savedResponder;
    TExceptionHandler::Handler m_savedHandler;
};

} // namespace

TEST_F(SpaceFrmKeys, GameKeysActInTheShownWindow) {
    expectGameKeysAct("at the start");
}

TEST_F(SpaceFrmKeys, GameKeysActAgainOnceTheMenuIsLeft) {
    const struct {
        const char* how;
        // A single tap of Alt, or Escape in an open menu, leaves the menu bar highlighted
        // (letters open its menus); the game keys act all the same.
        bool menuLeft;
        std::function<void()> leave;
    } cases[] = {
        {"a tap of Alt", false, [&] { tapAlt(); }},
        {"two taps of Alt", true, [&] { tapAlt(), tapAlt(); }},
        {"a tap of Alt and Escape", true, [&] { tapAlt(), type(Qt::Key_Escape); }},
        {"Alt+G closed with Escape", false,
         [&] {
             type(Qt::Key_G, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), menu("GameMenu"));
             type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
         }},
        {"Alt+G closed with Escape twice", true,
         [&] {
             type(Qt::Key_G, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), menu("GameMenu"));
             type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
             type(Qt::Key_Escape);
         }},
        {"Alt+G, Right to the next menu, Escape", false,
         [&] {
             type(Qt::Key_G, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), menu("GameMenu"));
             type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Right);
             ASSERT_EQ(QApplication::activePopupWidget(), menu("OptionMenu"));
             type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
         }},
        {"a menu opened with Alt and closed with Alt", true,
         [&] {
             type(Qt::Key_H, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), menu("HelpMenu"));
             QWindow* popup = QApplication::activePopupWidget()->windowHandle();
             QTest::keyPress(popup, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(popup, Qt::Key_Alt, Qt::NoModifier);
             if (QApplication::activePopupWidget())
                 type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
         }},
    };
    for (const auto& c : cases) {
        openWindow();
        c.leave();
        expectGameKeysAct(c.how);
        if (!c.menuLeft)
            continue;
        // Nor does a plain letter open a menu behind the player's back.
        type(Qt::Key_G);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.how << ", then G";
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    }
}

TEST_F(SpaceFrmKeys, AnOpenMenuKeepsItsKeys) {
    type(Qt::Key_G, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_EQ(popup, menu("GameMenu"));
    s().Turn = 0;
    s().FireDelay = 0;
    type(popup->windowHandle(), Qt::Key_Right);
    type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Left);
    EXPECT_EQ(s().Turn, 0);
    EXPECT_EQ(liveMissiles(), 0);
    type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
}

TEST_F(SpaceFrmKeys, GameKeysReachTheGameWhileADialogIsOpen) {
    // The high-score dialog opened from the menu: the keys typed into it steer the ship.
    bool checked = false;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<THighScores*>(QApplication::activeModalWidget());
        if (dialog) {
            QWindow* handle = dialog->windowHandle();
            s().Turn = 0;
            s().FireDelay = 0;
            QTest::keyPress(handle, Qt::Key_Right);
            EXPECT_EQ(s().Turn, 1);
            QTest::keyRelease(handle, Qt::Key_Right);
            type(handle, Qt::Key_Space);
            EXPECT_EQ(liveMissiles(), 1);
            checked = true;
            dialog->reject();
        }
    });
    type(Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), menu("GameMenu"));
    type(QApplication::activePopupWidget()->windowHandle(), Qt::Key_I); // High Scores...
    EXPECT_TRUE(checked) << "the dialog was shown";
    QCoreApplication::processEvents(); // the dialog's closing
    expectGameKeysAct("the dialog closed");
}
