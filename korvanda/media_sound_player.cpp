#include "media_sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {
// A RIFF file of the WAVE kind.
bool looksLikeWave(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}
// The file itself, or one whose name differs only in case (a folder copied from Windows
// may spell its wave files in capitals).
QString existingSpelling(const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.exists())
        return fileName;
    const QStringList found = info.dir().entryList({info.fileName()}, QDir::Files);
    return found.isEmpty() ? fileName : info.dir().filePath(found.first());
}
} // namespace

MediaSoundPlayer::MediaSoundPlayer() = default;
MediaSoundPlayer::~MediaSoundPlayer() {
    close();
}

bool MediaSoundPlayer::open(const QString& name) {
    close();
    const QString fileName = existingSpelling(name);
    if (!looksLikeWave(fileName) || QMediaDevices::audioOutputs().isEmpty())
        return false;
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());
    m_player->setSource(QUrl::fromLocalFile(fileName));
    if (m_player->error() != QMediaPlayer::NoError) {
        close();
        return false;
    }
    return true;
}

void MediaSoundPlayer::play() {
    if (!m_player)
        return;
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_player->setPosition(0);
    m_player->play();
}

void MediaSoundPlayer::stop() {
    // Keeps the place, so the next play goes on from here.
    if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void MediaSoundPlayer::rewind() {
    if (m_player)
        m_player->setPosition(0);
}

void MediaSoundPlayer::close() {
    if (m_player)
        m_player->stop();
    m_player.reset();
    m_output.reset();
}
