// The game window driving the game: input requests, the tick's picture and game over.
#include "space_form.h"

#include "error_handler.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Fixture that drives a real game window without waiting for its clock. Message boxes never show:
// each request lands in `boxes`, and `whileBoxOpen`, when a test sets it, runs while the window
// still waits for that box to return. The tests change the game through s(), send keys through
// key() and step time by calling Timer1Timer themselves.
class SpaceFrmPlay : public ::testing::Test {
protected:
    // The folder changes before the window exists, so files named without a path, such as
    // avhigh.dat, land in the temporary folder and each test starts with no score table.
    void SetUp() override {
        m_savedFolder = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        // The request is stored before the hook runs, so code in `whileBoxOpen` already finds the
        // open box counted in `boxes`.
        m_savedResponder = MessageDialog::setResponder([this](const MessageDialog::Request& r) {
            boxes.push_back(r);
            if (whileBoxOpen)
                whileBoxOpen();
        });
        SpaceFrmSetup setup;
        // A fixed seed makes the random parts of the game repeat from run to run.
        setup.seed = 1234;
        window = std::make_unique<TSpaceFrm>(setup);
        window->FormActivate();
        window->timer()->stop(); // the tests step the ticks themselves
    }
    // The window goes first, while the responder and the folder it ran with are still in place.
    // The working folder is put back before the fixture's members are destroyed, because m_folder
    // then deletes its directory.
    void TearDown() override {
        window.reset();
        MessageDialog::setResponder(m_savedResponder);
        QDir::setCurrent(m_savedFolder);
    }
    // A reference to the live state, not a copy: what a test writes here is what the next key,
    // mouse move or tick works on.
    GameState& s() { return window->game().state(); }
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the effect can be checked on the very next line.
    void key(QObject* target, QEvent::Type type, int code, bool autoRepeat = false,
             const QString& text = {}) {
        QKeyEvent event(type, code, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<TSpaceFrm> window;
    std::vector<MessageDialog::Request> boxes;
    std::function<void()> whileBoxOpen;

private:
    QTemporaryDir m_folder;
    QString m_savedFolder;
    MessageDialog::Responder m_savedResponder;
};

} // namespace

TEST_F(SpaceFrmPlay, GameKeysSetRequests) {
    const struct {
        int key;
        int turn;
        bool thrust, shield;
    } cases[] = {{Qt::Key_Left, -1, false, false},
                 {Qt::Key_Right, 1, false, false},
                 {Qt::Key_Up, 0, true, false},
                 {Qt::Key_Insert, 0, false, true}};
    for (const auto& c : cases) {
        // Each case starts from no request; otherwise the thrust left by Key_Up would still be set
        // when Key_Insert is checked.
        s().Turn = 0, s().Thrust = false, s().Shield = false;
        key(window.get(), QEvent::KeyPress, c.key);
        EXPECT_EQ(s().Turn, c.turn) << c.key;
        EXPECT_EQ(s().Thrust, c.thrust) << c.key;
        EXPECT_EQ(s().Shield, c.shield) << c.key;
    }
}

// Key_Up first asks for thrust, so the false afterwards is the work of Key_Space. The shot takes
// missile slot 0 with a life of 25 and sets a delay of 6; the repeated press meets that delay, so
// slot 1 stays at 0.
TEST_F(SpaceFrmPlay, SpaceFiresAndCancelsThrust) {
    key(window.get(), QEvent::KeyPress, Qt::Key_Up);
    key(window.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(s().Thrust);
    EXPECT_EQ(s().MissileLife[0], 25);
    EXPECT_EQ(s().FireDelay, 6);
    key(window.get(), QEvent::KeyPress, Qt::Key_Space, true); // repeat while the delay runs
    EXPECT_EQ(s().MissileLife[1], 0);
}

TEST_F(SpaceFrmPlay, OnlyARealReleaseDropsTheShield) {
    key(window.get(), QEvent::KeyPress, Qt::Key_Insert);
    // A held key can send release events flagged as auto-repeat. Obeying them would drop the
    // shield while the player still holds the key.
    key(window.get(), QEvent::KeyRelease, Qt::Key_Insert, true); // the desktop's repeat
    EXPECT_TRUE(s().Shield);
    key(window.get(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(s().Shield) << "any key's release drops it";
}

// The keys go to an edit field in a separate dialog, yet Space fires and Right turns in the game.
// A letter reaches the field as usual, and its release leaves the shield alone, unlike a release
// sent to the game window.
TEST_F(SpaceFrmPlay, GameKeysReachTheGameFromADialog) {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    key(edit, QEvent::KeyPress, Qt::Key_Space);
    key(edit, QEvent::KeyPress, Qt::Key_Right);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(s().MissileLife[0], 25);
    EXPECT_EQ(s().Turn, 1);
    key(edit, QEvent::KeyPress, Qt::Key_A, false, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("a")) << "other keys pass";
    s().Shield = true;
    key(edit, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(s().Shield) << "releases count only in the game window";
}

TEST_F(SpaceFrmPlay, MouseSteersAndThrusts) {
    window->imgSpaceMouseDown(Qt::LeftButton);
    EXPECT_FALSE(s().Thrust);
    window->imgSpaceMouseDown(Qt::RightButton);
    EXPECT_TRUE(s().Thrust);
    window->imgSpaceMouseUp(Qt::RightButton);
    EXPECT_FALSE(s().Thrust);

    const struct {
        int last, x, turn, lastAfter;
    } moves[] = {{100, 120, 1, 120},
                 {120, 90, -1, 90},
                 {90, 90, 0, 90},
                 {300, 550, 1, 550}, // the right edge zone: jump, keep turning right
                 {300, 19, -1, 19}}; // the left one
    for (const auto& m : moves) {
        s().LastMouseX = static_cast<std::int16_t>(m.last);
        // 5 is no direction the game uses, so the expected 0 for an unmoved mouse must have been
        // written by the handler and cannot be a leftover.
        s().Turn = 5;
        window->imgSpaceMouseMove(m.x);
        EXPECT_EQ(s().Turn, m.turn) << m.x;
        EXPECT_EQ(s().LastMouseX, m.lastAfter) << m.x;
    }
    // The move our own jump causes is not the player's.
    s().LastMouseX = 300;
    window->imgSpaceMouseMove(560);
    EXPECT_EQ(s().Turn, 1);
    window->imgSpaceMouseMove(560 - 529);
    EXPECT_EQ(s().Turn, 1);
    // 40 lies right of 31 but left of 560. A turn of 1 therefore shows that the move is measured
    // from where the jump ended, not from where it began.
    window->imgSpaceMouseMove(40);
    EXPECT_EQ(s().Turn, 1) << "the wheel goes on";
}

TEST_F(SpaceFrmPlay, ATickPaintsThePlayfieldAndThePanels) {
    s().EarthDamage = 30;
    s().ShipDamage = 55;
    s().Score = 700;
    s().Ships = 2;
    window->Timer1Timer();
    const QImage picture = window->playfieldPicture();
    // The Earth's centre is drawn, not the star field's black.
    EXPECT_NE(picture.pixel(284, 192), qRgb(0, 0, 0));
    // The bars use one pixel per point of damage: 30 points colour x 0 to 29 red and x 30 is the
    // first blue one. The ship's bar splits in the same way between x 54 and 55.
    const QImage earthBar = window->findChild<QLabel*>("imgDamage")->pixmap().toImage();
    EXPECT_EQ(earthBar.pixel(29, 10), qRgb(255, 0, 0));
    EXPECT_EQ(earthBar.pixel(30, 10), qRgb(0, 0, 255));
    const QImage shipBar = window->findChild<QLabel*>("imgShipDamage")->pixmap().toImage();
    EXPECT_EQ(shipBar.pixel(54, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shipBar.pixel(55, 19), qRgb(0, 128, 0));
    EXPECT_EQ(window->findChild<QLabel*>("pnlScore")->text(), QStringLiteral("Score: 700"));
    // isHidden tells whether the label itself was hidden. isVisible would be false for all of them
    // here, because the window is never shown.
    EXPECT_FALSE(window->findChild<QLabel*>("Life1")->isHidden());
    EXPECT_FALSE(window->findChild<QLabel*>("Life2")->isHidden());
    EXPECT_TRUE(window->findChild<QLabel*>("Life3")->isHidden());
}

TEST_F(SpaceFrmPlay, GameOverStopsTheTimerAndSaysWhy) {
    // The score qualifies for the empty table: the high-score dialog opens; cancel it.
    int dialogs = 0;
    // The high-score dialog blocks inside Timer1Timer, so the test cannot close it from its own
    // next line. This timer fires in the dialog's event loop and rejects whatever modal dialog it
    // finds.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(5);
    // SetUp stopped the timer; it must run again, or the check that game over stops it would pass
    // without proving anything.
    window->timer()->start();
    s().EarthDamage = 100;
    s().Score = 300;
    window->Timer1Timer();
    EXPECT_FALSE(window->timer()->isActive());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Game Over !\r\n All Earth life destroyed.\r\nScore = 300"));

    // Pause twice: the next tick finds the game still over.
    window->PauseClick();
    window->PauseClick();
    EXPECT_TRUE(window->timer()->isActive());
    window->Timer1Timer();
    EXPECT_FALSE(window->timer()->isActive());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(dialogs, 1) << "the same score is offered to the table only once";
}

TEST_F(SpaceFrmPlay, NoTickRunsInsideAnother) {
    s().Ships = 0;
    // Starts at -1 so that the expected 0 also proves the hook ran.
    int framesDuringBox = -1;
    whileBoxOpen = [&] {
        // The box's own event loop runs with the timer going: its ticks come in meanwhile.
        const int frame = s().EarthFrame;
        for (int tick = 0; tick < 10; ++tick)
            window->Timer1Timer();
        framesDuringBox = s().EarthFrame - frame;
    };
    // No ships left ends the game, so this tick opens the box and the hook fires ten more ticks
    // inside it. The Earth's frame must not move, and a second box would mean that an inner tick
    // had ended the game again.
    window->Timer1Timer();
    EXPECT_EQ(framesDuringBox, 0);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SpaceFrmPlay, AQualifyingScoreAsksForTheNameAndSavesIt) {
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer polls every 5 ms and may fire before the dialog is up or while another one is
        // active; those rounds do nothing.
        if (!dialog || dialog->objectName() != QStringLiteral("HighScores"))
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Zed"));
        QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")),
                                  "click");
    });
    player.start(5);
    s().Ships = 0;
    s().Score = 1500;
    window->Timer1Timer();
    // Six names come first, then six scores, then one blank line, each ended by CR LF. Unused
    // places hold a single blank and " 0". The file is opened without text mode, so the line ends
    // are compared byte for byte.
    QFile file(QStringLiteral("avhigh.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        file.readAll(),
        QByteArray("Zed\r\n \r\n \r\n \r\n \r\n \r\n1500\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n"));
    EXPECT_FALSE(s().HighScoreEntry);
}
