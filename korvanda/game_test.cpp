/*
 * Checks how Game sets up a new game and how it spawns and splits asteroids, without running a
 * tick. The tests hand Game a random source by reference, call an operation and read the GameState
 * that state() exposes; some also write to it first to arrange a situation. SeededRandom serves
 * where whole games or many spawns are needed. ScriptedRandom gives out chosen numbers and records
 * the bounds asked for, so the order of the draws is checked as well.
 */
#include "game.h"

#include "scripted_random.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

namespace {

// The playfield in pixels; halved as whole numbers it gives the Earth's centre, 284 and 192.
constexpr int W = 569;
constexpr int H = 385;

// Sizes 0 to 2 are asteroids and 3 marks a free slot, so each comparison adds 1 or 0.
int liveAsteroids(const GameState& s) {
    int live = 0;
    for (int j = 0; j < kRoidSlotCount; ++j)
        live += s.RoidSize[j] < kFreeRoid;
    return live;
}

} // namespace

// A step up in difficulty takes away a ship and adds an asteroid: 5 - difficulty ships, difficulty
// + 1 asteroids.
TEST(NewGame, SetsUpByDifficulty) {
    const struct { int difficulty, ships, asteroids; } cases[] = {{1, 4, 2}, {2, 3, 3}, {3, 2, 4}};
    for (const auto& c : cases) {
        SeededRandom random(7);
        Game game(random);
        game.SetDefaultOptions();
        game.state().Difficulty = static_cast<std::int16_t>(c.difficulty);
        game.NewGame();
        const GameState& s = game.state();
        EXPECT_EQ(s.Ships, c.ships) << c.difficulty;
        EXPECT_EQ(s.RoidSlots, c.asteroids) << c.difficulty;
        EXPECT_EQ(liveAsteroids(s), c.asteroids) << c.difficulty;
        for (int j = 0; j < c.asteroids; ++j)
            EXPECT_EQ(s.RoidSize[j], 0);
        EXPECT_EQ(s.MaxRoid, 12);
        EXPECT_EQ(s.Score, 0);
        EXPECT_EQ(s.Difficulty, c.difficulty);
    }
}

TEST(NewGame, PlacesTheEarthAndTheShip) {
    SeededRandom random(1);
    Game game(random);
    game.SetDefaultOptions();
    game.NewGame();
    const GameState& s = game.state();
    EXPECT_EQ(s.EarthX, 284.0f);
    EXPECT_EQ(s.EarthY, 192.0f);
    // The sprite's top-left lies 21 pixels left of and above the centre: 284 - 21 = 263, 192 - 21
    // = 171.
    EXPECT_EQ(s.EarthSpriteX, 263);
    EXPECT_EQ(s.EarthSpriteY, 171);
    EXPECT_EQ(s.ShipX, 284.0f);
    EXPECT_EQ(s.ShipY, 76.0f);
    EXPECT_EQ(s.ShipDrawX, 284);
    EXPECT_EQ(s.ShipDrawY, 76);
    EXPECT_EQ(s.Heading, 3);
    EXPECT_EQ(s.ShipVX, 6.0f); // gravity on the ship: it starts in orbit
    EXPECT_EQ(s.ShipVY, 0.0f);
    for (int i = 0; i < kMissileSlotCount; ++i) {
        EXPECT_EQ(s.MissileLife[i], 0);
        EXPECT_EQ(s.BlastX[i], -200);
    }
    for (int j = 0; j < kRoidSlotCount; ++j)
        EXPECT_EQ(s.ImpactX[j], -200);

    game.state().GravityShip = false;
    game.NewGame();
    EXPECT_EQ(game.state().ShipVX, 0.0f);
}

TEST(NewGame, KeepsTheOptionsAndReplaysForASeed) {
    SeededRandom first(42), second(42);
    Game a(first), b(second);
    a.SetDefaultOptions();
    b.SetDefaultOptions();
    // The two games differ in these options, so equal asteroids below also show that the options
    // leave the draws alone.
    a.state().Gravity = 2500;
    a.state().ThrustFactor = 2;
    a.NewGame();
    b.NewGame();
    EXPECT_EQ(a.state().Gravity, 2500.0f);
    EXPECT_EQ(a.state().ThrustFactor, 2.0f);
    for (int j = 0; j < kRoidSlotCount; ++j) {
        EXPECT_EQ(a.state().RoidX[j], b.state().RoidX[j]);
        EXPECT_EQ(a.state().RoidVY[j], b.state().RoidVY[j]);
        EXPECT_EQ(a.state().RoidSpin[j], b.state().RoidSpin[j]);
    }
}

TEST(SpawnAsteroid, DrawsTenNumbersInOrder) {
    // 10 picks the right side and 7 the distance beyond it; 70 picks the top and 5 the distance.
    // The speeds are 2 + 3 with 30 for minus, and 0 + 3 with 99 for plus. Last come the frame and
    // the spin step, 2 - 2.
    ScriptedRandom random{10, 7, 70, 5, 2, 30, 0, 99, 14, 2};
    Game game(random);
    game.SpawnAsteroid(4, 0);
    EXPECT_EQ(random.asked(), (std::vector<int>{100, 40, 100, 40, 4, 100, 4, 100, 15, 4}));
    const GameState& s = game.state();
    EXPECT_EQ(s.RoidDrawX[4], W + 7);
    EXPECT_EQ(s.RoidDrawY[4], -5);
    EXPECT_EQ(s.RoidX[4], float(W + 7));
    EXPECT_EQ(s.RoidY[4], -5.0f);
    EXPECT_EQ(s.RoidVX[4], -5.0f);
    EXPECT_EQ(s.RoidVY[4], 3.0f);
    EXPECT_EQ(s.RoidFrame[4], 14);
    EXPECT_EQ(s.RoidSpin[4], 1); // a step of 0 becomes 1
    EXPECT_EQ(s.RoidSize[4], 0);
}

TEST(SpawnAsteroid, SpinStepsAreNeverZero) {
    // The step is the draw - 2, with 0 replaced by 1, so 1 comes up for two of the four draws.
    const struct { int draw, spin; } cases[] = {{0, -2}, {1, -1}, {2, 1}, {3, 1}};
    for (const auto& c : cases) {
        ScriptedRandom random{0, 0, 0, 0, 0, 0, 0, 0, 0, c.draw};
        Game game(random);
        game.SpawnAsteroid(0, 0);
        EXPECT_EQ(game.state().RoidSpin[0], c.spin) << c.draw;
    }
}

TEST(SpawnAsteroid, NeverInsideThePlayfield) {
    SeededRandom random(12345);
    Game game(random);
    // Both coordinates must lie in a margin 0 to 39 pixels deep, which starts an asteroid at a
    // corner of the playfield.
    for (int n = 0; n < 2000; ++n) {
        game.SpawnAsteroid(0, 0);
        const int x = game.state().RoidDrawX[0], y = game.state().RoidDrawY[0];
        EXPECT_TRUE((x >= -39 && x <= 0) || (x >= W && x <= W + 39)) << x;
        EXPECT_TRUE((y >= -39 && y <= 0) || (y >= H && y <= H + 39)) << y;
        EXPECT_GE(std::abs(game.state().RoidVX[0]), 3.0f);
        EXPECT_LE(std::abs(game.state().RoidVX[0]), 6.0f);
    }
}

TEST(SplitAsteroid, PutsAFragmentIntoTheFirstFreeSlot) {
    ScriptedRandom random;
    Game game(random);
    GameState& s = game.state();
    // GameState's default size is 0, a big asteroid, so the slots must be freed explicitly.
    s.RoidSize.fill(kFreeRoid);
    s.RoidSize[0] = 1;
    s.RoidSize[1] = 0;
    s.RoidX[0] = 100.5f, s.RoidY[0] = 50.25f, s.RoidDrawX[0] = 100, s.RoidDrawY[0] = 50;
    s.RoidVX[0] = 4, s.RoidVY[0] = -3, s.RoidSpin[0] = -2;
    s.RoidFrame[2] = 9;
    random.push({3, 0});
    game.SplitAsteroid(0, 1);
    EXPECT_EQ(random.asked(), (std::vector<int>{4, 4}));
    EXPECT_EQ(s.RoidSize[2], 1);
    EXPECT_EQ(s.RoidX[2], 100.5f);
    EXPECT_EQ(s.RoidY[2], 50.25f);
    EXPECT_EQ(s.RoidDrawX[2], 100);
    EXPECT_EQ(s.RoidDrawY[2], 50);
    EXPECT_EQ(s.RoidVX[2], 5.0f);  // 3 + 4 - 2
    EXPECT_EQ(s.RoidVY[2], -5.0f); // 0 - 3 - 2
    // The fragment turns against its parent: -(-2) = 2.
    EXPECT_EQ(s.RoidSpin[2], 2);
    EXPECT_EQ(s.RoidFrame[2], 9); // the slot keeps its frame
}

TEST(SplitAsteroid, WithEverySlotTakenDrawsNothing) {
    ScriptedRandom random;
    Game game(random);
    game.state().RoidSize.fill(0);
    const GameState before = game.state();
    game.SplitAsteroid(0, 1);
    // The search for a free slot has to come before the draws, or a full table would shift a
    // seeded game's later numbers.
    EXPECT_TRUE(random.asked().empty());
    EXPECT_EQ(game.state().RoidSize, before.RoidSize);
    EXPECT_EQ(game.state().RoidVX, before.RoidVX);
}
