// The picture of one tick as the game's rules describe it: an ordered list of lines,
// sprite frames and ellipses, painted onto the star field in this order.
#pragma once

#include <cstdint>
#include <vector>

// The six sprites, named after their bitmaps.
enum class SpriteId : std::uint8_t { SHIP, EARTH, KABOOM, ROID1A, ROID1B, ROID1C };
inline constexpr int kSpriteCount = 6;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colours {
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb aqua{0, 255, 255};
inline constexpr Rgb white{255, 255, 255};
} // namespace colours

struct DrawOp {
    enum class Kind : std::uint8_t {
        Line,    // from (x1, y1) up to but not including (x2, y2)
        Sprite,  // frame `frame` of height `frameHeight` with its top-left at (x1, y1)
        Ellipse, // hollow, in the box from (x1, y1) up to but not including (x2, y2)
    };
    Kind kind = Kind::Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb colour;
    SpriteId sprite = SpriteId::SHIP;
    int frame = 0;
    int frameHeight = 0;

    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

using DrawList = std::vector<DrawOp>;
