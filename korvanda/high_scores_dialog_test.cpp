/*
 * Drives THighScores as the game does and checks its labels, its name box and the bytes it leaves
 * on disk. The fixture makes a temporary folder the current one, because the dialog looks for its
 * file there, and records message boxes in a list. A test usually writes a table, sets Score and
 * HighScoreEntry in the game state, then activates the dialog, either by calling FormActivate or
 * by show(), which gets there through showEvent. Calling a button handler directly bypasses the
 * exception guard; clicking the real button goes through it.
 */
#include "high_scores_dialog.h"

#include "error_handler.h"
#include "high_score_file.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>

namespace {

class HighScoresDialog : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        // The lambda captures the fixture, so TearDown has to put the previous responder back
        // before the fixture is destroyed.
        m_responder = MessageDialog::setResponder(
            [this](const MessageDialog::Request& r) { boxes.push_back(r); });
        m_handler = TExceptionHandler::setCurrent(&TExceptionHandler::HandleException);
    }
    void TearDown() override {
        TExceptionHandler::setCurrent(m_handler);
        MessageDialog::setResponder(m_responder);
        // Leaves the folder before m_folder is destroyed and removes it, which happens after
        // TearDown.
        QDir::setCurrent(m_saved);
    }
    void writeTable(const QByteArray& bytes) {
        QFile file(THighScores::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads from disk, not from the dialog, so it shows what was really saved. The load status is
    // ignored here; tests that care about it call load themselves.
    QStringList stored() {
        QStringList lines;
        HighScoreFile::load(THighScores::filePath(), lines);
        return lines;
    }
    // The names are the object names given in the dialog's constructor. A misspelt one makes
    // findChild return null, which is dereferenced here.
    QString label(THighScores& d, const QString& name) {
        return d.findChild<QLabel*>(name)->text();
    }
    QLineEdit* nameBox(THighScores& d) { return d.findChild<QLineEdit*>("Edit1"); }

    GameState state;
    std::vector<MessageDialog::Request> boxes;

private:
    QTemporaryDir m_folder;
    QString m_saved;
    MessageDialog::Responder m_responder;
    TExceptionHandler::Handler m_handler;
};

// Three filled places and three free ones, so a low score can still get in without pushing out a
// name.
const QByteArray kFile =
    "Ada\r\nBo\r\nCy\r\n \r\n \r\n \r\n 900\r\n 800\r\n 100\r\n 0\r\n 0\r\n 0\r\n\r\n";

} // namespace

TEST_F(HighScoresDialog, ViewShowsTheTable) {
    {
        // As a folder copied from Windows spells it.
        QFile file(QStringLiteral("AVHIGH.DAT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFile);
    }
    THighScores dialog(state);
    dialog.FormActivate();
    EXPECT_EQ(label(dialog, "Name1"), QStringLiteral("Ada"));
    EXPECT_EQ(label(dialog, "Score3"), QStringLiteral(" 100"));
    // The dialog itself is never shown here, so isVisible would be false in any case; isHidden
    // tells whether the box was hidden explicitly.
    EXPECT_TRUE(nameBox(dialog)->isHidden());
    EXPECT_FALSE(dialog.entryMode());
    EXPECT_TRUE(THighScores::filePath().endsWith(QStringLiteral("/AVHIGH.DAT")))
        << "OK writes the table back into the same file";
}

TEST_F(HighScoresDialog, EntryPutsTheNameBoxOverTheNewPlace) {
    const struct {
        int score, line, top;
        const char *typed, *stored;
    } cases[] = {
        {1000, 6, 40, "Zed", "Zed"},
        {850, 7, 64, "Zed", "Zed"},
        // A pasted line break stays inside the name's line.
        {5, 9, 112, "Z\r\ne\nd", "Z  e d"},
    };
    for (const auto& c : cases) {
        writeTable(kFile);
        state.HighScoreEntry = true;
        state.Score = c.score;
        THighScores dialog(state);
        dialog.FormActivate();
        EXPECT_EQ(state.NewEntryLine, c.line) << c.score;
        EXPECT_FALSE(nameBox(dialog)->isHidden());
        EXPECT_EQ(nameBox(dialog)->y(), c.top) << c.score;
        EXPECT_EQ(nameBox(dialog)->text(), QString());
        nameBox(dialog)->setText(QString::fromLatin1(c.typed));
        dialog.btnOKClick();
        const QStringList lines = stored();
        EXPECT_EQ(lines[c.line - 6], QString::fromLatin1(c.stored)) << c.score;
        EXPECT_EQ(lines[c.line], QString::number(c.score)) << c.score;
        EXPECT_EQ(lines.size(), 13);
    }
}

TEST_F(HighScoresDialog, CancelDropsTheNewScore) {
    writeTable(kFile);
    state.HighScoreEntry = true;
    // High enough for first place, so the working table really has changed by the time Cancel is
    // pressed.
    state.Score = 5000;
    THighScores dialog(state);
    dialog.FormActivate();
    dialog.btnCancelClick();
    QFile file(THighScores::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kFile);
}

TEST_F(HighScoresDialog, ACancelledScoreDoesNotComeBackWithoutAFile) {
    state.HighScoreEntry = true;
    state.Score = 700;
    THighScores dialog(state);
    dialog.FormActivate();
    dialog.btnCancelClick();
    state.HighScoreEntry = false;
    // The second load finds no file and falls back on the table last loaded or saved, which is
    // still the default one. The 700 was only in the working copy.
    dialog.FormActivate();
    EXPECT_EQ(label(dialog, "Score1"), QStringLiteral(" 0"));
    EXPECT_EQ(dialog.lines(), HighScoreFile::defaultLines());
}

TEST_F(HighScoresDialog, ClearThenOkKeepsTheNewScore) {
    writeTable(kFile);
    state.HighScoreEntry = true;
    state.Score = 850;
    THighScores dialog(state);
    dialog.FormActivate();
    dialog.btnClearClick();
    // 850 was first placed second, at y 64, so the box has to move up when the table is cleared.
    EXPECT_EQ(nameBox(dialog)->y(), 40) << "the new score now holds the first place";
    nameBox(dialog)->setText(QStringLiteral("Zed"));
    dialog.btnOKClick();
    const QStringList lines = stored();
    EXPECT_EQ(lines[0], QStringLiteral("Zed"));
    EXPECT_EQ(lines[6], QStringLiteral("850"));
    // Clear writes a bare "0", unlike the " 0" of the default table.
    for (int i = 7; i < 12; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("0"));
    EXPECT_EQ(lines[1], QStringLiteral(" "));
}

TEST_F(HighScoresDialog, ClearThenOkInViewModeSavesAnEmptyTable) {
    writeTable(kFile);
    THighScores dialog(state);
    dialog.FormActivate();
    dialog.btnClearClick();
    dialog.btnOKClick();
    const QStringList lines = stored();
    EXPECT_EQ(lines[0], QStringLiteral(" "));
    EXPECT_EQ(lines[6], QStringLiteral("0"));
}

TEST_F(HighScoresDialog, AGameEndingBehindAnOpenViewEntersItsScore) {
    writeTable(kFile);
    THighScores dialog(state);
    // Runs showEvent and with it FormActivate, while HighScoreEntry is not yet set, so the dialog
    // opens for viewing.
    dialog.show();
    ASSERT_FALSE(dialog.entryMode());
    state.Score = 850;
    state.HighScoreEntry = true;
    dialog.beginEntry();
    // With the flag off, a second FormActivate would end entry mode, so the check after the
    // restore would catch it.
    state.HighScoreEntry = false; // the game's check is over; the dialog stays open
    EXPECT_TRUE(dialog.entryMode());
    nameBox(dialog)->setText(QStringLiteral("Zed"));
    // Restored from the task bar, it is the same showing.
    QShowEvent restored;
    // The flag marks the event as coming from the window system, which is how showEvent recognises
    // a restored window.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    // QCoreApplication::sendEvent would reset the spontaneous flag, so the event goes through
    // notify directly.
    qApp->notify(&dialog, &restored);
    EXPECT_TRUE(dialog.entryMode());
    dialog.btnOKClick();
    const QStringList lines = stored();
    EXPECT_EQ(lines[1], QStringLiteral("Zed"));
    EXPECT_EQ(lines[7], QStringLiteral("850"));
    EXPECT_EQ(lines[8], QStringLiteral(" 800"));
}

// OK without a change gives back the file as it was, byte for byte, in the encoding it
// was written in; a new name that fits keeps that encoding too.
TEST_F(HighScoresDialog, OkKeepsTheFilesEncoding) {
    // The 0xE9 bytes are not valid UTF-8 here, so the file loads as windows-1252 and has to be
    // written back the same way.
    const QByteArray old = "C\xe9line\r\nJos\xe9\r\n \r\n \r\n \r\n \r\n"
                           " 900\r\n 800\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n";
    writeTable(old);
    state.HighScoreEntry = false;
    {
        THighScores dialog(state);
        dialog.show();
        EXPECT_EQ(label(dialog, "Name1"), QStringLiteral("C\u00e9line"));
        dialog.btnOKClick();
    }
    QFile file(THighScores::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The same QFile object is opened again after the second save, and an open file cannot be
    // opened twice.
    file.close();

    state.HighScoreEntry = true;
    state.Score = 850;
    THighScores dialog(state);
    dialog.show();
    nameBox(dialog)->setText(QStringLiteral("Ren\u00e9e"));
    dialog.btnOKClick();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 850 goes between 900 and 800, José moves to third place and the last blank place drops out.
    // The literal is split after \xe9 because the next letter, e, would be read as part of the hex
    // escape.
    EXPECT_EQ(file.readAll(), QByteArray("C\xe9line\r\nRen\xe9"
                                         "e\r\nJos\xe9\r\n \r\n \r\n \r\n"
                                         " 900\r\n850\r\n 800\r\n 0\r\n 0\r\n 0\r\n\r\n"));
}

TEST_F(HighScoresDialog, ADamagedFileIsShownRepairedOnce) {
    for (const bool entry : {false, true}) {
        boxes.clear();
        // There are no scores at all, so not even Ada's place can be kept and the table comes out
        // empty. That is why 10 takes first place in the entry round.
        writeTable("Ada\r\nBo\r\n \r\n");
        state.HighScoreEntry = entry;
        state.Score = 10;
        THighScores dialog(state);
        dialog.show(); // as when a game's end opens it
        // Entry mode must not load a second time, or the player would be told twice about the same
        // damage.
        ASSERT_EQ(boxes.size(), 1u) << entry;
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("avhigh.dat")));
        EXPECT_EQ(label(dialog, "Score1"), entry ? QStringLiteral("10") : QStringLiteral(" 0"));
        dialog.btnOKClick();
        QStringList lines;
        // OK has replaced the damaged file, so it now loads without repair.
        EXPECT_EQ(HighScoreFile::load(THighScores::filePath(), lines), HighScoreFile::Load::Loaded);
    }
}

TEST_F(HighScoresDialog, ATableOutOfOrderIsShownAndFilledAsItStands) {
    const QByteArray unordered =
        "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\n 100\r\n 400\r\n 300\r\n 200\r\n 500\r\n 0\r\n\r\n";
    // 250 already beats the 100 in first place, so it goes on top although 400 stands below it. 50
    // beats nothing before the 0 at the end and takes the sixth place from F. The new names are
    // empty because nothing is typed into the box.
    const struct {
        bool entry;
        int score;
        const char* names[6];
        const char* scores[6];
    } cases[] = {
        {false, 0, {"A", "B", "C", "D", "E", "F"}, {" 100", " 400", " 300", " 200", " 500", " 0"}},
        // The new score goes above the first one it beats, wherever that stands.
        {true, 250, {"", "A", "B", "C", "D", "E"}, {"250", " 100", " 400", " 300", " 200", " 500"}},
        {true, 50, {"A", "B", "C", "D", "E", ""}, {" 100", " 400", " 300", " 200", " 500", "50"}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        writeTable(unordered);
        state.HighScoreEntry = c.entry;
        state.Score = c.score;
        THighScores dialog(state);
        dialog.show();
        EXPECT_TRUE(boxes.empty()) << "no damage to report, score " << c.score;
        dialog.btnOKClick();
        const QStringList lines = stored();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(lines[i], QString::fromLatin1(c.names[i])) << c.score << " place " << i;
            EXPECT_EQ(lines[i + 6], QString::fromLatin1(c.scores[i])) << c.score << " place " << i;
        }
    }
}

TEST_F(HighScoresDialog, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    // A folder in the file's place cannot be opened, even by root.
    ASSERT_TRUE(QDir().mkpath(THighScores::filePath() + QStringLiteral("/x")));
    QStringList lines = HighScoreFile::defaultLines();
    // Unreadable, not Missing: the dialog saves over a missing file but must not touch this one.
    EXPECT_EQ(HighScoreFile::load(THighScores::filePath(), lines), HighScoreFile::Load::Unreadable);
    state.HighScoreEntry = true;
    state.Score = 10;
    THighScores dialog(state);
    dialog.show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("could not be read")));
    // A real click, so an exception from an attempted save would be caught by the guard and show
    // up as a second box.
    dialog.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(boxes.size(), 1u) << "no attempt to write over it";
    EXPECT_TRUE(QFileInfo(THighScores::filePath() + QStringLiteral("/x")).isDir());
}

TEST_F(HighScoresDialog, AFailedSaveSaysSoAndStaysOpen) {
    THighScores dialog(state);
    // No file exists at this point, so the load reports Missing and saving is still allowed.
    dialog.show();
    // The file's place is taken by a folder after the table was read: the save must fail.
    ASSERT_TRUE(QDir().mkpath(THighScores::filePath() + QStringLiteral("/x")));
    dialog.findChild<QPushButton*>("btnOK")->click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.startsWith(QStringLiteral("Cannot create file ")))
        << boxes.back().text.toStdString();
    // The thrown text ends in a bracket, so the full stop is added on the way to the message box.
    EXPECT_TRUE(boxes.back().text.endsWith(QLatin1Char('.')));
    EXPECT_EQ(boxes.back().caption, QStringLiteral("Error"));
    // The exception leaves btnOKClick before accept is reached, so the player can try again.
    EXPECT_TRUE(dialog.isVisible());
}
