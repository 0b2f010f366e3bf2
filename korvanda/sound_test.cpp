// The four sound players as the game window drives them, over a recording backend.
#include "space_form.h"

#include "media_sound_player.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <set>

namespace {

// Shared by the players of one fixture, so the order of calls across different players can be
// checked.
struct SoundLog {
    std::vector<std::string> operations;
    std::vector<QString> files;
    std::set<int> missing; // players whose file does not open
    // Numbers the players from 1 in the order the factory makes them; the number is the prefix in
    // each logged operation.
    int made = 0;
};

// Plays nothing and logs each call as number and name, such as "4:play".
class RecordingPlayer : public SoundPlayer {
public:
    RecordingPlayer(SoundLog& log, int number) : m_log(log), m_number(number) {}
    bool open(const QString& fileName) override {
        // Logged before the result is decided, so a refused open still leaves its file name and
        // operation in the log.
        m_log.files.push_back(fileName);
        record("open");
        return !m_log.missing.count(m_number);
    }
    void play() override { record("play"); }
    void stop() override { record("stop"); }
    void rewind() override { record("rewind"); }
    void close() override { record("close"); }

private:
    void record(const char* what) {
        m_log.operations.push_back(std::to_string(m_number) + ":" + what);
    }
    // A reference, so the log has to outlive the players; the fixture declares it before the
    // window, which is therefore destroyed first.
    SoundLog& m_log;
    int m_number;
};

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = QDir::currentPath();
        // Has to happen before a window is activated, since the sound files are looked for in the
        // current folder.
        QDir::setCurrent(m_folder.path());
        // Swallows message boxes, since a real modal box would wait for a click and hang the test.
        m_responder = MessageDialog::setResponder([](const MessageDialog::Request&) {});
    }
    // Gives a test a fresh, activated window with no ticks running and an empty operation log. The
    // file list is not cleared, so it grows with each call.
    void start() {
        window.reset();
        // Restarts the numbering, so that the new window's players are 1 to 4 again.
        log.made = 0;
        SpaceFrmSetup setup;
        setup.seed = 5;
        setup.soundPlayers = [this] { return std::make_unique<RecordingPlayer>(log, ++log.made); };
        window = std::make_unique<TSpaceFrm>(setup);
        // Called directly, because the window is not shown and no event loop runs to deliver the
        // queued call.
        window->FormActivate();
        // Ticks now come only from the tests' own calls to Timer1Timer, which keeps the logs
        // exact.
        window->timer()->stop();
        // Drops the operations of start-up, the four opens among them, so a test sees only what it
        // causes.
        log.operations.clear();
    }
    void TearDown() override {
        // The window goes first, while the silent responder and the temporary folder are still in
        // place.
        window.reset();
        MessageDialog::setResponder(m_responder);
        QDir::setCurrent(m_saved);
    }
    QAction* sound() { return window->findChild<QAction*>(QStringLiteral("Sound")); }

    SoundLog log;
    std::unique_ptr<TSpaceFrm> window;

private:
    QTemporaryDir m_folder;
    QString m_saved;
    MessageDialog::Responder m_responder;
};

using Ops = std::vector<std::string>;

} // namespace

TEST_F(Sounds, OpensTheFourFilesOfTheGameFolder) {
    start();
    ASSERT_EQ(log.files.size(), 4u);
    EXPECT_EQ(log.files[0], QDir::currentPath() + QStringLiteral("/avsnd1.wav"));
    EXPECT_EQ(log.files[3], QDir::currentPath() + QStringLiteral("/avsnd4.wav"));
    EXPECT_TRUE(window->soundAvailable());
    EXPECT_TRUE(sound()->isChecked());
}

// A shot stops players 2 to 4, then rewinds and plays 1. A thrust tick stops 1 to 3 and plays 4
// without a rewind, so the thrust sound carries on from where a shot cut it off.
TEST_F(Sounds, EffectsCutEachOtherAndOnlyThrustResumes) {
    enum Event { Shot, ThrustTick };
    const struct {
        const char* what;
        std::vector<Event> events;
        Ops operations;
    } cases[] = {
        {"two shots restart sound 1",
         {Shot, Shot},
         {"2:stop", "3:stop", "4:stop", "1:rewind", "1:play", "2:stop", "3:stop", "4:stop",
          "1:rewind", "1:play"}},
        {"held thrust is never rewound",
         {ThrustTick, ThrustTick},
         {"1:stop", "2:stop", "3:stop", "4:play", "1:stop", "2:stop", "3:stop", "4:play"}},
        {"a shot stops the thrust, the next thrust tick goes on from there",
         {ThrustTick, Shot, ThrustTick},
         {"1:stop", "2:stop", "3:stop", "4:play", "2:stop", "3:stop", "4:stop", "1:rewind",
          "1:play", "1:stop", "2:stop", "3:stop", "4:play"}},
    };
    for (const auto& c : cases) {
        start();
        for (Event event : c.events) {
            if (event == Shot) {
                // Cleared before each shot, so that two shots in a row both sound although no tick
                // runs between them.
                window->game().state().FireDelay = 0;
                window->KeyMessageHook(Qt::Key_Space);
            } else {
                // Set again before each tick, so that every ThrustTick event runs with the thrust
                // on.
                window->game().state().Thrust = true;
                window->Timer1Timer();
            }
        }
        EXPECT_EQ(log.operations, c.operations) << c.what;
        window.reset();
    }
}

TEST_F(Sounds, SoundOffPlaysNothing) {
    start();
    // Sound starts switched on, so the first click turns it off and the second, below, turns it on
    // again.
    window->SoundClick();
    EXPECT_FALSE(sound()->isChecked());
    window->KeyMessageHook(Qt::Key_Space);
    EXPECT_TRUE(log.operations.empty());
    window->SoundClick();
    EXPECT_TRUE(sound()->isChecked());
}

TEST_F(Sounds, OneMissingFileSilencesTheGame) {
    // Set before start, because the files are opened while the window is activated.
    log.missing = {3};
    start();
    EXPECT_FALSE(window->soundAvailable());
    EXPECT_FALSE(sound()->isChecked());
    // The click flips the mark on, and the handler takes it off again because sound is
    // unavailable.
    window->SoundClick();
    EXPECT_FALSE(sound()->isChecked());
    window->KeyMessageHook(Qt::Key_Space);
    window->close();
    EXPECT_TRUE(log.operations.empty()) << "nothing reaches a player, not even a close";
}

TEST_F(Sounds, ClosingClosesTheFourPlayersBackwards) {
    start();
    // Closing goes through closeEvent to FormClose, which walks the players from the last to the
    // first.
    window->close();
    EXPECT_EQ(log.operations, (Ops{"4:close", "3:close", "2:close", "1:close"}));
}

// The check for a wave header comes before the one for an audio device, so the result is the same
// on a machine without sound.
TEST(MediaSoundPlayer, RefusesWhatIsNoWaveFile) {
    QTemporaryDir folder;
    MediaSoundPlayer player;
    EXPECT_FALSE(player.open(folder.filePath(QStringLiteral("avsnd1.wav"))));
    QFile text(folder.filePath(QStringLiteral("avsnd2.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Longer than the 12 bytes read as a header, so it is refused for its content and not for its
    // length.
    text.write("this is not a sound");
    text.close();
    EXPECT_FALSE(player.open(text.fileName()));
    player.play(); // harmless on a player that did not open
    player.stop();
    player.rewind();
    player.close();
}
