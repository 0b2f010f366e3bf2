/*
 * Checks the game window's life from construction to a running game: its layout and menus, the
 * first activation, pausing, changing the difficulty, the sound mark and a failed start. Each test
 * builds its own window from a seeded setup, and most then call FormActivate, which loads the
 * sprites, enables the menu and starts the timer. The tests act either by calling the window's
 * handlers directly or by triggering the menu action, found by its object name. Errors and
 * messages end up in the fixture's `boxes`, where they can be counted.
 */
#include "space_form.h"

#include "error_handler.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Each test runs in its own game folder and records the message boxes instead of
// showing them.
class SpaceFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its own folder.
        ASSERT_TRUE(m_folder.isValid());
        m_savedFolder = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        m_savedResponder = MessageDialog::setResponder(
            [this](const MessageDialog::Request& request) { boxes.push_back(request); });
        // With this handler in place, an exception raised while the window handles an event turns
        // into a message box, which the responder above records.
        m_savedHandler = TExceptionHandler::setCurrent(&TExceptionHandler::HandleException);
    }
    // Undoes SetUp in reverse order. The working folder must leave m_folder before that member is
    // destroyed and removes its directory.
    void TearDown() override {
        TExceptionHandler::setCurrent(m_savedHandler);
        MessageDialog::setResponder(m_savedResponder);
        QDir::setCurrent(m_savedFolder);
    }

    std::vector<MessageDialog::Request> boxes;
    QTemporaryDir m_folder;

private:
    QString m_savedFolder;
    MessageDialog::Responder m_savedResponder;
    TExceptionHandler::Handler m_savedHandler;
};

// Sets only the seed; the other fields keep their defaults, so a test can still change one, as the
// missing-bitmap test does with the prefix.
SpaceFrmSetup seeded(std::uint32_t seed = 99) {
    SpaceFrmSetup setup;
    setup.seed = seed;
    return setup;
}

// Searches the window's children at every depth and gives null for an unknown name, so a test
// about the menu itself has to check the result before using it.
QAction* action(QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(SpaceFrmTest, HasItsControlsInPlace) {
    TSpaceFrm window(seeded());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Astrovel"));
    EXPECT_EQ(window.centralWidget()->size(), QSize(602, 434));
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"Panel1", {8, 0, 585, 401}},
        {"imgSpace", {8, 8, 569, 385}},
        {"pnlEDamage", {8, 408, 108, 25}},
        {"imgDamage", {4, 3, 100, 20}},
        {"pnlScore", {240, 408, 97, 25}},
        {"Panel2", {344, 408, 145, 25}},
        {"Life1", {48, 2, 20, 20}},
        {"Life4", {120, 2, 20, 20}},
        {"pnlShipDamage", {124, 409, 108, 25}},
        {"imgShipDamage", {4, 3, 100, 20}},
        {"btnNew", {496, 408, 97, 25}},
        {"Edit1", {464, 412, 9, 17}},
        {"Memo1", {368, 24, 201, 65}},
    };
    for (const auto& c : controls) {
        const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(c.name));
        // A fatal check, because the next line dereferences the pointer. The name in the message
        // tells which row failed.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(window.findChild<QLabel*>("pnlScore")->text(), QStringLiteral("Score: 0"));
    EXPECT_EQ(window.findChild<QLabel*>("lblDamage")->text(), QStringLiteral("Earth Damage"));
    EXPECT_EQ(window.findChild<QLabel*>("lblShipDamage")->text(), QStringLiteral("Ship Damage"));
    EXPECT_EQ(window.findChild<QPushButton*>("btnNew")->text(), QStringLiteral("&New Game"));
    // In milliseconds, so a running game gets between six and seven ticks a second.
    EXPECT_EQ(window.timer()->interval(), 150);
}

TEST_F(SpaceFrmTest, HasItsMenus) {
    TSpaceFrm window(seeded());
    const struct {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    } items[] = {
        {"New", "&New Game", QKeySequence(Qt::Key_F2)},
        {"High", "H&igh Scores...", {}},
        {"Pause", "&Pause", QKeySequence(Qt::Key_F3)},
        {"Exit1", "E&xit", {}},
        {"Difficult1", "&Beginner", {}},
        {"Difficult2", "&Intermediate", {}},
        {"Difficult3", "&Advanced", {}},
        {"Customize1", "&Customize...", {}},
        {"Sound", "&Sound", {}},
        {"HelpTopics", "Help &Topics", QKeySequence(Qt::Key_F1)},
        {"About", "&About Astrovel...", {}},
    };
    for (const auto& item : items) {
        QAction* a = action(window, item.name);
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(item.caption)) << item.name;
        EXPECT_EQ(a->shortcut(), item.shortcut) << item.name;
    }
    // These are the marks before any activation. Sound starts out checked here and loses its mark
    // only in FormActivate when no sound is available.
    EXPECT_TRUE(action(window, "Difficult1")->isChecked());
    EXPECT_TRUE(action(window, "Sound")->isChecked());
    for (const char* menu : {"GameMenu", "OptionMenu", "Difficulty1", "HelpMenu"})
        EXPECT_NE(window.findChild<QMenu*>(menu), nullptr) << menu;
}

TEST_F(SpaceFrmTest, FirstActivationPreparesOnceAndStartsAGame) {
    TSpaceFrm window(seeded());
    // Constructing the window starts nothing: New stays disabled until the first activation has
    // prepared the game.
    EXPECT_FALSE(action(window, "New")->isEnabled());
    window.FormActivate();
    EXPECT_TRUE(window.prepared());
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_TRUE(action(window, "New")->isEnabled());
    EXPECT_EQ(window.currentFolder(), QDir::currentPath());
    EXPECT_EQ(window.game().state().Ships, 4);
    EXPECT_EQ(window.game().state().Gravity, 3000.0f);
    EXPECT_TRUE(boxes.empty());

    // The star field is on the playfield, a later activation changes nothing.
    const QImage stars = window.playfieldPicture();
    EXPECT_EQ(stars.size(), QSize(569, 385));
    // 2500 serves as a marker. Preparing again or starting a new game would put the 3000 from the
    // first activation back and might redraw the stars.
    window.game().state().Gravity = 2500;
    window.FormActivate();
    EXPECT_EQ(window.game().state().Gravity, 2500.0f);
    EXPECT_EQ(window.playfieldPicture(), stars);
}

TEST_F(SpaceFrmTest, PauseAndDifficulty) {
    TSpaceFrm window(seeded());
    window.FormActivate();
    window.PauseClick();
    EXPECT_TRUE(action(window, "Pause")->isChecked());
    EXPECT_FALSE(window.timer()->isActive());
    window.PauseClick();
    EXPECT_FALSE(action(window, "Pause")->isChecked());
    EXPECT_TRUE(window.timer()->isActive());

    // Paused once more on purpose, so that the new game started by the difficulty change has a
    // pause to lift. Advanced also gives 2 ships where the first game had 4.
    window.PauseClick();
    window.Difficult3Click();
    EXPECT_EQ(window.game().state().Difficulty, 3);
    EXPECT_EQ(window.game().state().Ships, 2);
    EXPECT_FALSE(action(window, "Difficult1")->isChecked());
    EXPECT_TRUE(action(window, "Difficult3")->isChecked());
    EXPECT_FALSE(action(window, "Pause")->isChecked()) << "a new game unpauses";
    EXPECT_TRUE(window.timer()->isActive());
}

TEST_F(SpaceFrmTest, MenuItemsToggleTheirOwnCheckMarkOnce) {
    TSpaceFrm window(seeded());
    window.FormActivate();
    // trigger() takes the path of a real menu click, on which Qt itself flips a checkable action
    // before the handler runs. A handler that flipped it again would leave the mark as it was,
    // while a direct PauseClick() call has to set it alone.
    action(window, "Pause")->trigger();
    EXPECT_TRUE(action(window, "Pause")->isChecked());
    EXPECT_FALSE(window.timer()->isActive());
    action(window, "Difficult2")->trigger();
    EXPECT_TRUE(action(window, "Difficult2")->isChecked());
    EXPECT_FALSE(action(window, "Difficult1")->isChecked());
    EXPECT_EQ(window.game().state().Difficulty, 2);
}

// Activation clears the mark when there is no sound. The click then makes Qt check the item, and
// the window has to take that mark away again.
TEST_F(SpaceFrmTest, SoundCannotBeCheckedWithoutSound) {
    TSpaceFrm window(seeded());
    window.FormActivate();
    EXPECT_FALSE(action(window, "Sound")->isChecked());
    action(window, "Sound")->trigger();
    EXPECT_FALSE(action(window, "Sound")->isChecked());
}

TEST_F(SpaceFrmTest, AMissingBitmapIsReportedOnceAndLeavesTheWindowUsable) {
    // Every bitmap but SHIP, the last one loaded.
    QTemporaryDir art;
    for (const char* name : {"EARTH", "ROID1A", "ROID1B", "ROID1C", "KABOOM"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/bitmaps/%1.png").arg(name),
                                art.filePath(QStringLiteral("%1.png").arg(name))));
    SpaceFrmSetup setup = seeded();
    // The loader joins prefix, name and ".png" without adding a separator, so the prefix has to
    // end in a slash.
    setup.bitmapPrefix = art.path() + QLatin1Char('/');
    TSpaceFrm window(setup);
    window.show();
    // The first activation runs from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }, 5000));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot find the bitmap SHIP."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_FALSE(window.prepared());
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_FALSE(action(window, "New")->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("btnNew")->isEnabled());

    // Nothing starts a game without its sprites, and no further boxes pile up.
    window.NewClick();
    window.PauseClick();
    window.PauseClick();
    window.Difficult2Click();
    // A box or a start that was only queued would otherwise come after the checks and go
    // unnoticed.
    QCoreApplication::processEvents(); // whatever they queued
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_EQ(boxes.size(), 1u);
}
