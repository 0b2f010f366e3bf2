// The rules of Astrovel: the game state and one tick, without any window.
//
// The game draws its random numbers from the source its owner hands it, so a seeded
// source replays the same game. A tick moves everything, returns the picture it composes
// as a draw list, and reports sounds through the effect callback.
#pragma once

#include "draw_list.h"
#include "game_state.h"
#include "random_source.h"

#include <functional>
#include <string>
#include <vector>

struct StarPoint {
    int x = 0, y = 0;
};

class Game {
public:
    static constexpr int kStarCount = 399;

    Game(RandomSource& random, int width = 569, int height = 385);

    GameState& state() { return m_state; }
    const GameState& state() const { return m_state; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Called with 1 to 4 whenever the rules play a sound.
    void setEffectPlayer(std::function<void(int)> play) { m_playEffect = std::move(play); }

    // The star field: 399 random points, x drawn before y.
    std::vector<StarPoint> DrawStarfield();

    // Sets the default options, as the game window does at its first activation.
    void SetDefaultOptions();
    // Resets the state for a new game; keeps the difficulty and the options.
    void NewGame();
    void SpawnAsteroid(int slot, int size);
    void SplitAsteroid(int parent, int newSize);

    // Launches a missile from the ship, if a missile slot is free.
    void FireMissile();
    void DamageShip(int amount);

    // One tick of 150 ms: refill, ship, missiles, asteroids, Earth and explosions; clears
    // the turn and thrust requests. Returns the picture drawn over the star field.
    DrawList tick();

    // The game is over when the last ship is lost or the Earth is destroyed.
    bool isOver() const;
    // "Game Over !" and why, lines ended by CR LF, then the score.
    std::string gameOverMessage() const;

    // The heading's angle in radians: 0 points up, 3 right.
    static float headingAngle(int heading);

private:
    void MoveShip(DrawList& picture);
    void MoveMissiles(DrawList& picture);
    void MoveAsteroids(DrawList& picture);
    void DrawEarth(DrawList& picture);
    void DrawExplosions(DrawList& picture);
    void DrawImpacts(DrawList& picture);
    void playEffect(int sound);

    RandomSource& m_random;
    int m_width;
    int m_height;
    GameState m_state;
    std::function<void(int)> m_playEffect;
};
