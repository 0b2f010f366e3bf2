// The game window's preparation, tick and drawing.
#include "space_form.h"

#include "error_handler.h"
#include "high_score_file.h"
#include "high_scores_dialog.h"
#include "message_dialog.h"
#include "playfield_view.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

const QImage& TSpaceFrm::playfieldPicture() const {
    return imgSpace->picture();
}

void TSpaceFrm::FormActivate() {
    if (m_activated)
        return;
    m_activated = true;
    Timer1->stop();
    CurrentFolder = QDir::currentPath();
    OpenSounds();
    DrawStarfield();
    imgBack = imgSpace->picture().copy();
    imgWork = QImage(imgBack.size(), QImage::Format_RGB32);
    loadSprites(); // a missing bitmap stops the preparation here
    GameState& s = m_game.state();
    s.RoidRadius = {20, 10, 5};
    m_game.SetDefaultOptions();
    for (int i = 0; i < 3; ++i)
        Difficult[i]->setChecked(i == 0);
    m_prepared = true;
    updateCommands();
    NewGame();
}

void TSpaceFrm::loadSprites() {
    for (SpriteId id : {SpriteId::EARTH, SpriteId::ROID1A, SpriteId::ROID1B, SpriteId::ROID1C,
                        SpriteId::KABOOM, SpriteId::SHIP}) {
        static const char* const names[kSpriteCount] = {"SHIP",   "EARTH",  "KABOOM",
                                                        "ROID1A", "ROID1B", "ROID1C"};
        const int index = static_cast<int>(id);
        m_sprites[index] = TSprite::CreateFromResource(QString::fromLatin1(names[index]), QColor(),
                                                       m_setup.bitmapPrefix);
    }
}

void TSpaceFrm::NewGame() {
    if (!m_prepared)
        return;
    m_game.NewGame();
    m_scoreOffered = false;
    Timer1->start();
    Pause->setChecked(false);
}

void TSpaceFrm::Timer1Timer() {
    // An error box or dialog inside a tick runs its own event loop; the timer's events
    // that arrive meanwhile must not start a second tick under the first.
    if (m_inTick || !m_prepared)
        return;
    m_inTick = true;
    TExceptionHandler::guard([&] {
        ClearWorkBuffer();
        const DrawList picture = m_game.tick();
        PlayfieldPainter::paint(imgWork, picture, m_sprites);
        DrawEarthDamage();
        DrawShipDamage();
        pnlScore->setText(QStringLiteral("Score: %1").arg(m_game.state().Score));
        ShowShips();
        PresentWorkBuffer();
        if (!m_game.isOver())
            return;
        Timer1->stop();
        PlayEffect(2);
        MessageDialog::show(this, QString::fromStdString(m_game.gameOverMessage()),
                            QStringLiteral("Information"), MessageDialog::Type::Information);
        CheckHighScore();
    });
    m_inTick = false;
}

void TSpaceFrm::OpenSounds() {
    SoundAvailable = true;
    for (int k = 0; k < 4; ++k) {
        MediaPlayer[k] = m_setup.soundPlayers ? m_setup.soundPlayers() : nullptr;
        const QString file = CurrentFolder + QStringLiteral("/avsnd%1.wav").arg(k + 1);
        if (!MediaPlayer[k] || !MediaPlayer[k]->open(file))
            SoundAvailable = false;
    }
    if (!SoundAvailable)
        Sound->setChecked(false);
}

// A new effect cuts the others short; effects 1 to 3 start from the beginning, the
// thrust sound goes on from where it stands.
void TSpaceFrm::PlayEffect(int sound) {
    if (!Sound->isChecked() || !SoundAvailable)
        return;
    for (int k = 1; k <= 4; ++k)
        if (k != sound)
            MediaPlayer[k - 1]->stop();
    if (sound != 4)
        MediaPlayer[sound - 1]->rewind();
    MediaPlayer[sound - 1]->play();
}

void TSpaceFrm::CheckHighScore() {
    // A game that is over stays over: pausing and resuming repeats the message, but the
    // score goes to the table only once.
    if (m_scoreOffered) {
        update();
        return;
    }
    m_scoreOffered = true;
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    HighScoreFile::load(THighScores::filePath(), lines);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    GameState& s = m_game.state();
    const bool qualifies = HighScoreFile::qualifies(lines, s.Score);
    s.HighScoreEntry = true;
    if (qualifies) {
        // The dialog may already be open, opened from the menu behind the game.
        if (HighScores->isVisible())
            HighScores->beginEntry();
        else
            HighScores->exec();
    }
    s.HighScoreEntry = false;
    update();
}

void TSpaceFrm::DrawStarfield() {
    imgSpace->setPicture(
        PlayfieldPainter::starfield(m_game.width(), m_game.height(), m_game.DrawStarfield()));
}

void TSpaceFrm::ClearWorkBuffer() {
    imgWork = imgBack.copy();
}

void TSpaceFrm::PresentWorkBuffer() {
    imgSpace->setPicture(imgWork);
}

namespace {
void drawBar(QImage& bar, int value, QColor background) {
    QPainter painter(&bar);
    painter.fillRect(QRect(0, 0, 100, 20), background);
    painter.fillRect(QRect(0, 0, value, 20), QColor(255, 0, 0));
}
} // namespace

void TSpaceFrm::DrawEarthDamage() {
    drawBar(m_earthDamageBar, m_game.state().EarthDamage, QColor(0, 0, 255));
    imgDamage->setPixmap(QPixmap::fromImage(m_earthDamageBar));
    lblDamage->move(50 - lblDamage->width() / 2, lblDamage->y());
}

void TSpaceFrm::DrawShipDamage() {
    drawBar(m_shipDamageBar, m_game.state().ShipDamage, QColor(0, 128, 0));
    imgShipDamage->setPixmap(QPixmap::fromImage(m_shipDamageBar));
    lblShipDamage->move(50 - lblShipDamage->width() / 2, lblShipDamage->y());
}

void TSpaceFrm::ShowShips() {
    for (int i = 0; i < 4; ++i)
        Life[i]->setVisible(m_game.state().Ships > i);
}
