// One sound effect player, as the game uses it: open a wave file, play from where it
// stands (from the start again once it has played to its end), stop keeping the place,
// rewind, close.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False when the file cannot be played (missing, not a wave file, no sound device).
    virtual bool open(const QString& fileName) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;
};

// Makes the players of the game window; tests hand in one that records.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
