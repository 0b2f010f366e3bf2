/*
 * Shows the high-score table, opens a name box over the place of a new score and writes the table
 * on OK. m_fileLines holds the table as last loaded or saved, and m_lines is the working copy that
 * a new score is inserted into; saving reads the labels, so what is on screen is what gets stored.
 * Showing the dialog runs FormActivate, which loads and, if the game state asks for it, goes on to
 * placeEntry; beginEntry takes a dialog already open to the same point. Button clicks and
 * activation run under TExceptionHandler::guard.
 */
#include "high_scores_dialog.h"

#include "error_handler.h"
#include "game_errors.h"
#include "high_score_file.h"
#include "message_dialog.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Tops of the six rows inside the panel, 24 pixels apart. placeNameBox computes the same positions
// by formula, so the two must change together.
constexpr int kTops[6] = {40, 64, 88, 112, 136, 160};
}

// m_lines can copy m_fileLines because the header declares m_fileLines first, and members are
// initialised in that order. Starting from the default table means there are twelve lines to index
// even when no file is ever found.
THighScores::THighScores(GameState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_fileLines(HighScoreFile::defaultLines()),
      m_lines(m_fileLines) {
    setObjectName(QStringLiteral("HighScores"));
    setWindowTitle(QStringLiteral("High Scores"));
    setFixedSize(379, 267);
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(13);
    setFont(arial);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 16, 361, 201);
    for (int i = 0; i < 6; ++i) {
        auto* place = new QLabel(QStringLiteral("%1.").arg(i + 1), panel);
        place->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        place->setGeometry(16, kTops[i], 11, 16);
        Name[i] = new QLabel(panel);
        Name[i]->setObjectName(QStringLiteral("Name%1").arg(i + 1));
        Name[i]->setGeometry(40, kTops[i], 209, 17);
        Score[i] = new QLabel(panel);
        Score[i]->setObjectName(QStringLiteral("Score%1").arg(i + 1));
        Score[i]->setGeometry(264, kTops[i], 89, 17);
        // Without this a name that looks like markup would be rendered instead of shown as typed.
        Name[i]->setTextFormat(Qt::PlainText);
        Score[i]->setTextFormat(Qt::PlainText);
    }
    auto* title = new QLabel(QStringLiteral("Score"), panel);
    title->setObjectName(QStringLiteral("Label7"));
    title->setGeometry(264, 8, 34, 16);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 8, 209, 24);
    Edit1->hide();

    // The guard keeps an exception from a handler, such as the one SaveHighScores throws, from
    // travelling up into Qt's signal code.
    auto button = [this](const QString& caption, const char* name, int x,
                         void (THighScores::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 232, 81, 25);
        // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
        // in the name box presses OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { TExceptionHandler::guard([&] { (this->*handler)(); }); });
        return b;
    };
    button(QStringLiteral("OK"), "btnOK", 96, &THighScores::btnOKClick)->setDefault(true);
    button(QStringLiteral("Cancel"), "btnCancel", 192, &THighScores::btnCancelClick);
    button(QStringLiteral("Clear"), "btnClear", 288, &THighScores::btnClearClick);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(40, 112, 233, 33);
    Memo1->setEnabled(false);
    Memo1->hide();
}

// The exact spelling wins. Otherwise entryList matches without regard to case, so AVHIGH.DAT is
// found and later saved under that name. With neither present the path in the usual spelling is
// returned, and a save creates it there.
QString THighScores::filePath() {
    const QDir folder = QDir::current();
    const QString name = QString::fromLatin1(HighScoreFile::kFileName);
    if (!folder.exists(name)) {
        // A folder copied from Windows may spell the name in capitals.
        const QStringList found = folder.entryList({name}, QDir::Files | QDir::Hidden);
        if (!found.isEmpty())
            return folder.filePath(found.first());
    }
    return folder.filePath(name);
}

void THighScores::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is not shown anew: keep what is on screen.
    if (!event->spontaneous())
        TExceptionHandler::guard([&] { FormActivate(); });
}

void THighScores::LoadHighScores() {
    // Without a file the table is the one last loaded or saved: a score cancelled in
    // entry mode does not come back.
    const HighScoreFile::Load loaded =
        HighScoreFile::load(filePath(), m_fileLines, &m_fileEncoding);
    // Done whatever load returned, so an inserted but unsaved score is dropped on each load.
    m_lines = m_fileLines;
    m_fileUnreadable = loaded == HighScoreFile::Load::Unreadable;
    if (m_fileUnreadable)
        MessageDialog::show(this,
                            QStringLiteral("The high-score file %1 could not be read. Its "
                                           "scores are kept: the table is not saved over it.")
                                .arg(QString::fromLatin1(HighScoreFile::kFileName)),
                            QStringLiteral("High Scores"), MessageDialog::Type::Information);
    else if (loaded == HighScoreFile::Load::Repaired)
        MessageDialog::show(this,
                            QStringLiteral("The high-score file %1 was damaged. The scores "
                                           "that could be read are kept; OK saves the table.")
                                .arg(QString::fromLatin1(HighScoreFile::kFileName)),
                            QStringLiteral("High Scores"), MessageDialog::Type::Information);
    showLines();
}

// QStringList::value gives an empty string for an index past the end, so a short list shows
// blanks.
void THighScores::showLines() {
    Memo1->setPlainText(m_lines.join(QLatin1Char('\n')));
    for (int i = 0; i < 6; ++i) {
        Name[i]->setText(m_lines.value(i));
        Score[i]->setText(m_lines.value(i + 6));
    }
}

// Takes the index of a score line: 6 gives 16 + 24 * 1 = 40 and 11 gives 160, the same as kTops.
// With -1 the box is hidden.
void THighScores::placeNameBox(int line) {
    Edit1->move(40, 16 + 24 * (line - 5));
    Edit1->setVisible(line >= 6);
    if (line >= 6)
        Edit1->setFocus();
}

void THighScores::FormActivate() {
    m_entryMode = false;
    LoadHighScores();
    Edit1->hide();
    if (!m_state.HighScoreEntry)
        return;
    placeEntry();
}

void THighScores::beginEntry() {
    // A dialog opened for viewing may be showing a table the player has cleared but not
    // saved: the new score goes into the table as it stands in the file.
    if (!m_entryMode)
        LoadHighScores();
    placeEntry();
}

void THighScores::placeEntry() {
    m_entryMode = true;
    // A copy, because the game may change its state while the dialog is still open, and
    // btnClearClick needs the score again.
    m_entryScore = m_state.Score;
    Edit1->clear();
    m_entryLine = HighScoreFile::insert(m_lines, m_entryScore);
    m_state.NewEntryLine = static_cast<std::int16_t>(m_entryLine);
    // A score that does not get in must leave entry mode, or SaveHighScores would write a name at
    // index -1 - 6.
    if (m_entryLine < 0)
        m_entryMode = false;
    placeNameBox(m_entryLine);
    showLines();
}

void THighScores::SaveHighScores() {
    // Starts from m_lines so that lines after the table survive; only the first twelve are
    // replaced by the labels.
    QStringList lines = m_lines;
    for (int i = 0; i < 6; ++i) {
        lines[i] = Name[i]->text();
        lines[i + 6] = Score[i]->text();
    }
    if (m_entryMode) {
        // A pasted line break must not split the name over two lines of the file.
        QString name = Edit1->text();
        name.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines[m_entryLine - 6] = name;
    }
    // A file that could not be read is never replaced by what the dialog shows instead.
    if (m_fileUnreadable)
        return;
    QString error;
    if (!HighScoreFile::save(filePath(), lines, &error, m_fileEncoding))
        throw EFCreateError("Cannot create file " + filePath().toStdString() + " (" +
                            error.toStdString() + ")");
    // Reached only after a successful save; a failed one leaves both lists as they were.
    m_lines = lines;
    m_fileLines = lines;
}

void THighScores::btnOKClick() {
    // Has to come first: if it throws, the dialog stays open in entry mode and the typed name is
    // not lost.
    SaveHighScores();
    m_entryMode = false;
    accept();
}

void THighScores::btnCancelClick() {
    m_entryMode = false;
    reject();
}

// Changes the labels only. m_lines and the file keep the old table until OK, so Cancel still
// undoes the clearing.
void THighScores::btnClearClick() {
    for (int i = 0; i < 6; ++i) {
        Name[i]->setText(QStringLiteral(" "));
        Score[i]->setText(QStringLiteral("0"));
    }
    // A new score survives the clearing: it becomes the first place of the empty table.
    if (m_entryMode) {
        Score[0]->setText(QString::number(m_entryScore));
        // Must follow the score to the first row, or SaveHighScores would store the name at the
        // old place.
        m_entryLine = 6;
        m_state.NewEntryLine = 6;
        placeNameBox(6);
    }
}
