#pragma once

#include "sound_player.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// A sound player over Qt Multimedia. It can pause and resume, so a thrust sound cut short
// by another effect goes on from where it stopped.
class MediaSoundPlayer : public SoundPlayer {
public:
    MediaSoundPlayer();
    ~MediaSoundPlayer() override;

    bool open(const QString& fileName) override;
    void play() override;
    void stop() override;
    void rewind() override;
    void close() override;

    static std::unique_ptr<SoundPlayer> create() { return std::make_unique<MediaSoundPlayer>(); }

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};
