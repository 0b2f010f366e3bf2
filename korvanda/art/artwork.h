// The drawings of the game's pictures. Each returns a finished image.
#pragma once

#include <QImage>

namespace art {

QImage shipStrip();             // SHIP: 40 x 480, headings 0 to 11, frame 0 pointing up
QImage earthStrip();            // EARTH: 43 x 516, 12 frames of one turn
QImage explosionStrip();        // KABOOM: 100 x 900, 9 frames
QImage asteroidStrip(int size); // ROID1A/B/C: size 40, 20 or 10; 17 spin frames

QImage lifeIcon();    // the 20 x 20 ship of the ships display, with real transparency
QImage programIcon(); // the 64 x 64 window icon, with real transparency

// One Earth frame of the given diameter and turn (0..1), with real transparency.
QImage earthPicture(int diameter, double turn);
// One ship picture of the given size pointing at the given angle in degrees (0 up,
// clockwise), with real transparency.
QImage shipPicture(int size, double degrees);

} // namespace art
