// The high-score dialog `THighScores`: shows the six best scores, and at the end of a
// game puts a new score at its place and asks for the player's name. The file is written
// only when the dialog is closed with OK.
#pragma once

#include "game_state.h"
#include "high_score_file.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class THighScores : public QDialog {
    Q_OBJECT
public:
    THighScores(GameState& state, QWidget* parent = nullptr);

    // The file in the current folder, its name looked up without regard to case.
    static QString filePath();

    // Loads the table and, when the game state asks for an entry, places the score.
    void FormActivate();
    // Turns an open dialog into entry mode for `score` (a game ended behind it).
    void beginEntry();
    void LoadHighScores();
    void SaveHighScores();
    void btnOKClick();
    void btnCancelClick();
    void btnClearClick();

    bool entryMode() const { return m_entryMode; }
    const QStringList& lines() const { return m_lines; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeEntry();
    void showLines();
    void placeNameBox(int line);

    GameState& m_state;
    QStringList m_fileLines; // the table as the file last held it
    // The file's encoding, kept when the table is saved (new files are UTF-8).
    HighScoreFile::Encoding m_fileEncoding = HighScoreFile::Encoding::Utf8;
    QStringList m_lines; // the table as this showing of the dialog works on it
    bool m_entryMode = false;
    bool m_fileUnreadable = false; // the file exists but could not be opened
    int m_entryScore = 0;
    int m_entryLine = -1;
    QLabel* Name[6] = {};
    QLabel* Score[6] = {};
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};
