/*
 * Sends key clicks to a text box in a window with the built menu tree, and checks whether the menu
 * or the box gets each key. Handlers count their runs in the fixture, and the tests compare the
 * counters with the text left in the box.
 */
#include "shell/menu_shortcuts.h"

#include "shell/menu_table.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// A window with the whole menu tree and a text box that has the focus and a selection.
class ShortcutTest : public ::testing::Test {
protected:
    // The order matters: the tree is built into this window's bar, and the shortcuts take the
    // tree's actions. Destruction runs backwards, so the event filter goes before the window
    // deletes its children.
    QMainWindow window;
    MenuTree menus = MenuTree::build(window.menuBar(), &window);
    QPlainTextEdit* box = new QPlainTextEdit;
    MenuShortcuts shortcuts{&window, menus.actions()};
    int exits = 0;
    int listings = 0;
    int pimOpened = 0;

    void SetUp() override {
        window.setCentralWidget(box);
        // Connecting also enables the item; a disabled one would be passed over.
        menus.on(MenuItem::exitmnu, &window, [this] { ++exits; });
        menus.on(MenuItem::plprint, &window, [this] { ++listings; });
        menus.onOpen(MenuItem::pimmnu, &window, [this] { ++pimOpened; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->setPlainText(QStringLiteral("Lunch with Ann"));
        // With everything selected, a cut that slipped through would empty the box.
        box->selectAll();
    }
};

TEST_F(ShortcutTest, ShortcutActsBeforeTheTextBox) {
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 1);
    // The box did not cut.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Lunch with Ann"));
}

TEST_F(ShortcutTest, ShortcutDoesNotOpenItsMenu) {
    QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(pimOpened, 0);
}

TEST_F(ShortcutTest, AccessKeyOpensTheMenu) {
    // The caption "PI&M" makes Alt+M the access key.
    QMenu* pim = menus.menu(MenuItem::pimmnu);
    QTest::keyClick(box, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pim->isVisible(); }, 1000));
    EXPECT_EQ(pimOpened, 1);
    pim->close();
}

TEST_F(ShortcutTest, TextBoxKeepsKeysNoItemTakes) {
    // Ctrl+C belongs to no item: the box copies, and a disabled item leaves Ctrl+X to it.
    menus.action(MenuItem::exitmnu)->setEnabled(false);
    // The filter lets the question through, so the box takes Ctrl+X and cuts its whole selection.
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(box->toPlainText(), QString());
    QTest::keyClick(box, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a"));
}

TEST_F(ShortcutTest, OtherWindowsKeepTheirKeys) {
    // Without a parent this widget is its own window, so the filter ignores its keys.
    QWidget other;
    auto* otherBox = new QPlainTextEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    otherBox->setFocus();
    otherBox->setPlainText(QStringLiteral("note"));
    otherBox->selectAll();
    QTest::keyClick(otherBox, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(otherBox->toPlainText(), QString());
}

} // namespace
