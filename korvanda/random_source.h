// The game's source of random whole numbers, handed to the game by its owner so that a
// seeded source replays the same game.
#pragma once

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from 0 to n - 1 (0 when n is 0 or less).
    virtual int Random(int n) = 0;
};
