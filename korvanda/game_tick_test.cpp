// The game tick, worked out by hand from the rules for a few set-ups.
#include "game.h"

#include "scripted_random.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The same playfield as in the game; the expected wrap positions below are built from it.
constexpr int W = 569;
constexpr int H = 385;

// A game with no asteroids near anything: two parked at the top-left corner keep the
// wave refill away; the ship rests far from the Earth and gravity is off.
class QuietGame : public ::testing::Test {
protected:
    // Several tests call this again inside a loop to start each case afresh. It does not reset the
    // script in `random`, so numbers for a case must be pushed after it; NewGame would otherwise
    // use them up for its own asteroids.
    void SetUp() override {
        game.SetDefaultOptions();
        game.NewGame();
        // Switched off after NewGame, which had given the ship its orbit speed of 6; placeShip
        // below sets that back to 0.
        s().GravityShip = false;
        s().GravityMissiles = false;
        s().RoidSize.fill(kFreeRoid);
        // At -40 and at rest they stay put, since wrapping starts when the rounded position falls
        // below -40.
        for (int j : {0, 1}) {
            s().RoidSize[j] = 0;
            s().RoidX[j] = s().RoidY[j] = -40;
            s().RoidDrawX[j] = s().RoidDrawY[j] = -40;
            s().RoidVX[j] = s().RoidVY[j] = 0;
            s().RoidSpin[j] = 1;
        }
        placeShip(100, 300);
        // On a repeated SetUp the effect player of the case before is still attached while NewGame
        // runs, so the list is emptied after it.
        sounds.clear();
        game.setEffectPlayer([this](int k) { sounds.push_back(k); });
    }
    GameState& s() { return game.state(); }
    // Puts the ship at rest with its frame's top-left at (x, y), so its centre is at (x + 20, y +
    // 20). The drawing position is cut to a whole number, not rounded, so it matches for whole
    // coordinates.
    void placeShip(float x, float y) {
        s().ShipX = x, s().ShipY = y, s().ShipVX = 0, s().ShipVY = 0;
        s().ShipDrawX = static_cast<std::int16_t>(x), s().ShipDrawY = static_cast<std::int16_t>(y);
    }
    // An asteroid of `size` in slot `slot` with its centre at (cx, cy), at rest.
    void placeAsteroid(int slot, int size, int cx, int cy) {
        // Positions are top-left corners, so the radius is taken off: a big asteroid centred at
        // 320 has its corner at 320 - 20 = 300.
        const int r = s().RoidRadius[size];
        s().RoidSize[slot] = static_cast<std::int16_t>(size);
        s().RoidX[slot] = static_cast<float>(cx - r), s().RoidY[slot] = static_cast<float>(cy - r);
        s().RoidDrawX[slot] = static_cast<std::int16_t>(cx - r);
        s().RoidDrawY[slot] = static_cast<std::int16_t>(cy - r);
        s().RoidVX[slot] = s().RoidVY[slot] = 0;
        s().RoidSpin[slot] = 1;
    }
    // Puts a resting missile straight into a slot, without FireMissile and so without its sound
    // and FireDelay. The drawing position is left as it was.
    void placeMissile(int slot, float x, float y, int life = 5) {
        s().MissileLife[slot] = static_cast<std::int16_t>(life);
        s().MissileX[slot] = x, s().MissileY[slot] = y;
        s().MissileVX[slot] = s().MissileVY[slot] = 0;
    }

    // Declared before `game`, which is built with a reference to it and keeps drawing from it, so
    // numbers pushed later still reach the game.
    ScriptedRandom random;
    Game game{random};
    std::vector<int> sounds;
};

} // namespace

TEST(GameTick, FirstTickOfANewGameWithoutInput) {
    SeededRandom random(3);
    Game game(random);
    game.SetDefaultOptions();
    game.NewGame();
    // A copy, because `s` below refers to the live state, which the tick changes.
    const GameState start = game.state();
    const DrawList picture = game.tick();
    const GameState& s = game.state();
    // Gravity towards the Earth from the midpoint of now and one tick ahead:
    // d = (-23, 96), r = sqrt(9745), a = 3000 / 9745.
    const double r = std::sqrt(9745.0), a = 3000.0 / 9745.0;
    // The ship's centre starts at 304, 96 and half a tick at speed 6 takes it to 307, hence 284 -
    // 307 = -23 and 192 - 96 = 96. The new speed is about (5.928, 0.299).
    EXPECT_NEAR(s.ShipVX, 6 + a * -23 / r, 1e-5);
    EXPECT_NEAR(s.ShipVY, a * 96 / r, 1e-5);
    // The ship moves by its new speed, not the old one: 284 + 5.928 = 289.928, drawn at 290, and
    // 76 + 0.299 = 76.299, drawn at 76.
    EXPECT_NEAR(s.ShipX, 284 + s.ShipVX, 1e-4);
    EXPECT_NEAR(s.ShipY, 76 + s.ShipVY, 1e-4);
    EXPECT_EQ(s.ShipDrawX, 290);
    EXPECT_EQ(s.ShipDrawY, 76);
    EXPECT_EQ(s.Heading, 3);
    EXPECT_EQ(s.EarthFrame, 1);
    ASSERT_FALSE(picture.empty());
    // Ship first, then the two asteroids, then the Earth.
    EXPECT_EQ(picture.front().sprite, SpriteId::SHIP);
    EXPECT_EQ(picture.front().frame, 3);
    EXPECT_EQ(picture.front().x1, 290);
    // An assertion that stops the test, as the picture is indexed up to 3 below.
    ASSERT_EQ(picture.size(), 4u);
    for (int j : {0, 1}) {
        EXPECT_EQ(picture[1 + j].sprite, SpriteId::ROID1A);
        // Exactly one step of an unchanged speed: gravity on asteroids is off by default.
        EXPECT_EQ(s.RoidX[j], start.RoidX[j] + start.RoidVX[j]);
    }
    EXPECT_EQ(picture[3].sprite, SpriteId::EARTH);
    EXPECT_EQ(picture[3].x1, 263);
    EXPECT_EQ(picture[3].y1, 171);
    EXPECT_FALSE(game.isOver());
}

TEST(GameTick, FiringRightAfterANewGame) {
    SeededRandom random(3);
    Game game(random);
    std::vector<int> sounds;
    game.setEffectPlayer([&](int k) { sounds.push_back(k); });
    game.SetDefaultOptions();
    game.NewGame();
    game.FireMissile();
    const GameState& s = game.state();
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_EQ(s.MissileLife[0], 25);
    EXPECT_NEAR(s.MissileVX[0], 38.0, 1e-5); // the ship's 6 plus 32 to the right
    EXPECT_NEAR(s.MissileVY[0], 0.0, 1e-4);
    // The missile starts at the ship's centre and is already one step along: 304 + 38 = 342.
    EXPECT_NEAR(s.MissileX[0], 342.0, 1e-4);
    EXPECT_NEAR(s.MissileY[0], 96.0, 1e-4);
    EXPECT_EQ(s.MissileDrawX[0], 342);
    EXPECT_EQ(s.FireDelay, 6);
    // FireDelay is still 6 here, yet a second missile leaves: FireMissile does not check the delay
    // itself, so a caller that wants a pause has to look at it.
    game.FireMissile(); // the next free slot
    EXPECT_EQ(s.MissileLife[1], 25);
    game.tick();
    EXPECT_EQ(s.FireDelay, 5);
    EXPECT_EQ(s.MissileLife[0], 24);
}

TEST_F(QuietGame, AMissileLivesTwentyFiveTicks) {
    s().Heading = 3;
    game.FireMissile();
    placeShip(284, 100); // out of the missile's way
    // Life starts at 25 and drops by one a tick, so after tick 24 it is 1 and the next tick frees
    // the slot.
    for (int t = 1; t <= 24; ++t) {
        game.tick();
        EXPECT_EQ(s().MissileLife[0], 25 - t);
    }
    game.tick();
    EXPECT_EQ(s().MissileLife[0], 0);
}

TEST_F(QuietGame, AMissileComingBackToTheShipIsCaught) {
    placeShip(284, 76);
    s().Heading = 3;
    game.FireMissile(); // x 336, 32 a tick; wraps at 592 and comes back to 312
    // Tick 8 reaches 592 and puts the missile back at -40; eleven more ticks of 32 bring it to 312
    // at tick 19, 8 pixels from the ship's centre at 304. At tick 18 it is at 280, 24 pixels away,
    // and still flies.
    for (int t = 1; t < 19; ++t) {
        game.tick();
        ASSERT_GT(s().MissileLife[0], 0) << t;
    }
    game.tick();
    EXPECT_EQ(s().MissileLife[0], 0);
    // A caught missile is parked outside the playfield, and it earns no points.
    EXPECT_EQ(s().MissileDrawX[0], -100);
    EXPECT_EQ(s().MissileX[0], -100.0f);
    EXPECT_EQ(s().Score, 0);
}

// One big asteroid becomes two of size 1, these become four of size 2, and those vanish when hit:
// 1 + 2 + 4 = 7 hits of 100 points each at difficulty 1. The three splits use six of the scripted
// numbers.
TEST_F(QuietGame, SevenHitsClearABigAsteroid) {
    random.push({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}); // fragments keep the parent's speed
    placeAsteroid(2, 0, 320, 320);
    int hits = 0;
    // Ten rounds are more than the seven needed, so a hit that fails to register ends in a failed
    // count and not in an endless loop.
    for (int round = 0; round < 10; ++round) {
        int target = -1;
        // Takes the highest occupied slot, skipping the two parked asteroids in 0 and 1.
        for (int j = 2; j < kRoidSlotCount; ++j)
            if (s().RoidSize[j] < kFreeRoid)
                target = j;
        if (target < 0)
            break;
        const int r = s().RoidRadius[s().RoidSize[target]];
        // Slot 0 can be used again each round because a hit sets its life to 0. Fragments share
        // their parent's top-left corner and may overlap, but one missile scores one hit.
        placeMissile(0, s().RoidDrawX[target] + r, s().RoidDrawY[target] + r);
        const int score = s().Score;
        game.tick();
        hits += s().Score > score;
    }
    EXPECT_EQ(hits, 7);
    EXPECT_EQ(s().Score, 700);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2), 7);
    for (int j = 2; j < kRoidSlotCount; ++j)
        EXPECT_EQ(s().RoidSize[j], kFreeRoid) << j;
    EXPECT_EQ(s().RoidX[2], -40.0f); // the last small one destroyed in its slot
    EXPECT_EQ(s().BlastFrame[0], 2); // its explosion has shown frame 0
}

TEST_F(QuietGame, AHitSplitsAndPushesTheParent) {
    random.push({3, 1});
    placeAsteroid(2, 0, 320, 320);
    placeMissile(0, 320, 320);
    s().MissileVX[0] = 16; // moves to 336 before the test: still within 20
    s().RoidVX[2] = 1;
    s().RoidSpin[2] = -1;
    game.tick();
    EXPECT_EQ(s().RoidSize[2], 1);
    EXPECT_EQ(s().RoidSize[3], 1); // the fragment in the first free slot
    // The fragment is made from the parent's speed before the push: 3 + 1 - 2 = 2. With the pushed
    // speed of 3 it would be 4.
    EXPECT_EQ(s().RoidVX[3], 3 + 1 - 2.0f);
    EXPECT_EQ(s().RoidVY[3], 1 + 0 - 2.0f);
    EXPECT_EQ(s().RoidSpin[3], 1);
    // An eighth of the missile's speed is added to the parent: 1 + 16 / 8 = 3.
    EXPECT_EQ(s().RoidVX[2], 1 + 16 / 8.0f); // pushed along the missile
    EXPECT_EQ(s().BlastX[0], 336 - 50 + 1);  // drifted once with the parent's speed
    EXPECT_EQ(s().MissileLife[0], 0);
}

TEST_F(QuietGame, AsteroidsDamageTheEarthAndTheShipBySize) {
    // With n = 3 - size, the Earth takes 2n, the ship 8n and a shielded ship n: a big asteroid
    // does 6, 24 and 3.
    const struct {
        int size, earth, ship, shielded;
    } cases[] = {{0, 6, 24, 3}, {1, 4, 16, 2}, {2, 2, 8, 1}};
    for (const auto& c : cases) {
        SetUp();
        placeAsteroid(2, c.size, 284, 192);
        game.tick();
        EXPECT_EQ(s().EarthDamage, c.earth) << c.size;
        // The slot is not freed: an asteroid that hits the Earth or the ship is replaced by a new
        // one of size 0.
        EXPECT_EQ(s().RoidSize[2], 0) << "comes back big";
        EXPECT_EQ(sounds, std::vector<int>{2});

        for (bool shield : {false, true}) {
            SetUp();
            // Set after SetUp, and before the tick that reads it.
            s().Shield = shield;
            placeAsteroid(2, c.size, 120, 320); // on the ship's centre
            game.tick();
            EXPECT_EQ(s().ShipDamage, shield ? c.shielded : c.ship) << c.size << shield;
            // Measured from the ship's position, 100 - 29 = 71, whereas an impact on the Earth is
            // placed from the asteroid.
            EXPECT_EQ(s().ImpactX[2], 100 - 29) << "impact at the ship";
            EXPECT_EQ(s().RoidSize[2], 0);
            EXPECT_EQ(sounds, std::vector<int>{3});
        }
    }
}

TEST_F(QuietGame, HitDistancesAreComparedUnrounded) {
    // Each asteroid lies a few millionths of a pixel inside the hit distance, so close
    // that the distance stored as a float would be the limit itself.
    const struct {
        int size;
        float x, y;
        int earth, ship;
    } cases[] = {{0, 295.742828f, 151.109985f, 6, 0},  // 38 from the Earth's centre
                 {2, 86.6527557f, 305.179932f, 0, 8}}; // 30 from the ship's centre
    for (const auto& c : cases) {
        SetUp();
        s().RoidSize[2] = static_cast<std::int16_t>(c.size);
        // Written directly, since placeAsteroid takes whole pixels and would lose the fractions
        // the case depends on.
        s().RoidX[2] = c.x, s().RoidY[2] = c.y;
        s().RoidVX[2] = s().RoidVY[2] = 0;
        game.tick();
        EXPECT_EQ(s().EarthDamage, c.earth) << c.size;
        EXPECT_EQ(s().ShipDamage, c.ship) << c.size;
    }
}

TEST_F(QuietGame, EarthImpactExplosionSitsOnTheAsteroid) {
    placeAsteroid(2, 1, 284, 192);
    game.tick();
    // RoidDrawX + r - 49 with the asteroid's top-left at 274, 182 and r 10; the impact
    // has already shown frame 0.
    EXPECT_EQ(s().ImpactX[2], 274 + 10 - 49);
    EXPECT_EQ(s().ImpactY[2], 182 + 10 - 47);
    EXPECT_EQ(s().ImpactFrame[2], 1);
}

TEST_F(QuietGame, EarthDamageStopsAtAHundred) {
    // 98 + 6 would be 104; the damage is held at 100, the value that ends the game.
    s().EarthDamage = 98;
    placeAsteroid(2, 0, 284, 192);
    game.tick();
    EXPECT_EQ(s().EarthDamage, 100);
    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.gameOverMessage(), "Game Over !\r\n All Earth life destroyed.\r\nScore = 0");
}

TEST_F(QuietGame, LosingTheLastShipEndsTheGameThatTick) {
    s().Ships = 1;
    // 90 + 24 = 114 passes 100 and costs the ship. The damage goes back to 0 and the ship to its
    // starting place and heading, even though no ship is left.
    s().ShipDamage = 90;
    s().Score = 1200;
    placeAsteroid(2, 0, 120, 320);
    game.tick();
    EXPECT_EQ(s().Ships, 0);
    EXPECT_EQ(s().ShipDamage, 0);
    EXPECT_EQ(s().Heading, 3);
    EXPECT_EQ(s().ShipX, 284.0f);
    EXPECT_EQ(s().ShipY, 76.0f);
    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.gameOverMessage(), "Game Over !\r\n All spacecraft lost.\r\nScore = 1200");
    // The message is built from the current state at each call, so both reasons appear once both
    // hold, the Earth's first.
    s().EarthDamage = 100;
    EXPECT_EQ(game.gameOverMessage(),
              "Game Over !\r\n All Earth life destroyed.\r\n All spacecraft lost.\r\nScore = 1200");
}

TEST_F(QuietGame, FiveBigHitsLoseAShip) {
    s().Ships = 3;
    // Four hits add up to 4 x 24 = 96 and the ship survives; the fifth makes 120. The asteroid has
    // to be placed anew each round because a hit replaces it with one elsewhere.
    for (int hit = 1; hit <= 5; ++hit) {
        placeShip(100, 300);
        placeAsteroid(2, 0, 120, 320);
        game.tick();
        EXPECT_EQ(s().Ships, hit < 5 ? 3 : 2) << hit;
    }
}

TEST_F(QuietGame, AnExtraShipAtNineThousandNineHundred) {
    // The score before the hit counts: 9900 brings a ship whether the hit makes it 10000 or 10200,
    // while 9800 becoming 9900 brings none, nor does 10000. With four ships at 9999 the number
    // stays at four.
    const struct {
        int difficulty, score, ships, shipsAfter;
    } cases[] = {
        {1, 9900, 3, 4}, {3, 9900, 3, 4}, {1, 9800, 3, 3}, {1, 9999, 4, 4}, {2, 10000, 3, 3}};
    for (const auto& c : cases) {
        SetUp();
        // For the two draws of the split; a 2 leaves the fragment with its parent's speed.
        random.push({2, 2});
        s().Difficulty = static_cast<std::int16_t>(c.difficulty);
        s().Score = c.score;
        s().Ships = static_cast<std::int16_t>(c.ships);
        placeAsteroid(2, 0, 320, 320);
        placeMissile(0, 320, 320);
        game.tick();
        EXPECT_EQ(s().Ships, c.shipsAfter) << c.score;
        EXPECT_EQ(s().Score, c.score + 100 * c.difficulty);
    }
}

TEST_F(QuietGame, TheShipWrapsOnRoundedCoordinates) {
    // Halves round to the even neighbour, so -40.5 gives -40 and 569.5 gives 570. A ship that
    // wraps is set to the opposite limit itself, W or H on one side and -40 on the other, and any
    // fraction beyond the limit is dropped.
    const struct {
        float x, y, vx, vy, wantX, wantY;
    } cases[] = {
        {-40.0f, 100, -0.5f, 0, -40.5f, 100},   // rounds to -40: still on this side
        {-40.0f, 100, -1.5f, 0, float(W), 100}, // -41.5 rounds to -42: wraps
        {569.0f, 100, 0.5f, 0, -40.0f, 100},    // 569.5 rounds to 570 > W: wraps
        {568.0f, 100, 0.5f, 0, 568.5f, 100},    // 568.5 rounds to 568
        {100, -40.0f, 0, -1.0f, 100, float(H)}, // -41
        {100, 385.0f, 0, 1.0f, 100, -40.0f},    // 386
    };
    for (const auto& c : cases) {
        placeShip(c.x, c.y);
        s().ShipVX = c.vx, s().ShipVY = c.vy;
        game.tick();
        EXPECT_EQ(s().ShipX, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(s().ShipY, c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(QuietGame, AsteroidsWrapWithFortyPixelMargins) {
    // The far limits are W + 40 = 609 and H + 40 = 425, further out than the ship's W and H. A
    // step from 609 to 610 leads back to -40.
    const struct {
        float x, y, vx, vy, wantX, wantY;
    } cases[] = {
        {-40.0f, 100, -0.5f, 0, -40.5f, 100},        {-40.0f, 100, -1.0f, 0, float(W + 40), 100},
        {100, 424.0f, 0, 1.5f, 100, -40.0f}, // 425.5 rounds to 426 > 425
        {100, 424.0f, 0, 0.5f, 100, 424.5f}, // 424.5 rounds to 424
        {100, -40.0f, 0, -1.0f, 100, float(H + 40)}, {609.0f, 100, 1.0f, 0, -40.0f, 100},
    };
    for (const auto& c : cases) {
        s().RoidX[2] = c.x, s().RoidY[2] = c.y, s().RoidVX[2] = c.vx, s().RoidVY[2] = c.vy;
        s().RoidSize[2] = 2;
        game.tick();
        EXPECT_EQ(s().RoidX[2], c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(s().RoidY[2], c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(QuietGame, AsteroidsSpinOverSixteenSteps) {
    // Going up, 16 is still shown and 17 becomes 1; going down, 0 is shown and -1 becomes 15.
    // Frames thus run from 0 to 16, and a sprite lookup has to accept both ends.
    const struct {
        int start, spin;
        std::vector<int> frames;
    } cases[] = {
        {14, 1, {15, 16, 1, 2}}, {2, -1, {1, 0, 15, 14}}, {1, -2, {15, 13}}, {15, 2, {1, 3}}};
    for (const auto& c : cases) {
        s().RoidFrame[0] = static_cast<std::int16_t>(c.start);
        s().RoidSpin[0] = static_cast<std::int16_t>(c.spin);
        for (int frame : c.frames) {
            game.tick();
            EXPECT_EQ(s().RoidFrame[0], frame) << c.start << " spin " << c.spin;
        }
    }
}

TEST_F(QuietGame, TurningAndThrust) {
    // Twelve headings form a ring: one left of 0 is 11, and one right of 11 is 0 again.
    s().Heading = 0;
    s().Turn = -1;
    game.tick();
    EXPECT_EQ(s().Heading, 11);
    s().Turn = 1;
    game.tick();
    EXPECT_EQ(s().Heading, 0);
    EXPECT_EQ(s().Turn, 0) << "the tick clears its requests";

    for (float factor : {1.0f, 2.0f}) {
        placeShip(200, 200);
        s().ThrustFactor = factor;
        // Requested again in each round, because the tick clears it.
        s().Thrust = true;
        const DrawList picture = game.tick();
        EXPECT_FALSE(s().Thrust);
        // Heading 0 points up and y grows downwards, so thrust makes the speed negative, by
        // ThrustFactor per tick.
        EXPECT_NEAR(s().ShipVY, -factor, 1e-6);
        ASSERT_GE(picture.size(), 13u);
        // The exhaust's first line runs from the centre to a tip 24 x factor below it.
        EXPECT_EQ(picture[0].x1, s().ShipDrawX + 20);
        // 24 pixels at factor 1 and 48 at factor 2.
        EXPECT_EQ(picture[0].y2 - picture[0].y1, static_cast<int>(24 * factor));
        EXPECT_EQ(picture[0].colour, colours::red);
        EXPECT_EQ(picture[1].colour, colours::yellow);
        EXPECT_EQ(picture[12].colour, colours::red);
        EXPECT_EQ(picture[13].sprite, SpriteId::SHIP);
        EXPECT_EQ(sounds.back(), 4);
    }
}

TEST_F(QuietGame, SpeedsAreLimited) {
    placeShip(200, 200);
    s().ShipVX = 19.5f;
    s().ThrustFactor = 2;
    s().Heading = 3;
    s().Thrust = true;
    // 19.5 + 2 = 21.5 is cut to the ship's limit of 20.
    game.tick();
    EXPECT_EQ(s().ShipVX, 20.0f);
    s().ShipVX = 20;
    game.FireMissile();
    // The ship's limit does not apply to a missile: 20 + 32 = 52 stands, and its own limit is 70.
    EXPECT_EQ(s().MissileVX[0], 52.0f);
    // Just below the limit, so a pull of more than 0.1 takes it past 70.
    s().MissileVX[0] = 69.9f;
    s().GravityMissiles = true;
    s().MissileX[0] = 200, s().MissileY[0] = 190; // pulled right, towards the Earth
    game.tick();
    EXPECT_EQ(s().MissileVX[0], 70.0f);
}

TEST_F(QuietGame, EarthHurtsTheShipCloseToItsCentre) {
    s().GravityShip = true;
    s().EarthHurtsShip = true;
    // 264 + 20 = 284 and 172 + 20 = 192.
    placeShip(264, 172); // the ship's centre on the Earth's
    game.tick();
    EXPECT_EQ(s().ShipDamage, 20);
    s().ShipDamage = 90;
    // Put back in place, since the tick before may have moved the ship. 90 + 20 = 110 is then held
    // at 100.
    placeShip(264, 172);
    game.tick();
    EXPECT_EQ(s().ShipDamage, 100);
    EXPECT_EQ(s().Ships, 4) << "the loss waits for an asteroid";
}
