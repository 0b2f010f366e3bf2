// Draws the game's pictures into the folder given on the command line.
#include "artwork.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

// Draws eight pictures in memory, then saves each one as a PNG named after its table entry. The
// exit code is 2 for a wrong argument count, 1 when the folder cannot be created or a picture
// cannot be saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvanda_art OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "korvanda_art: cannot create %s\n", argv[1]);
        return 1;
    }
    // Initialising this array runs the drawing functions, so nothing is written until all the
    // pictures are drawn.
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"SHIP", art::shipStrip()},         {"EARTH", art::earthStrip()},
        {"KABOOM", art::explosionStrip()},  {"ROID1A", art::asteroidStrip(40)},
        {"ROID1B", art::asteroidStrip(20)}, {"ROID1C", art::asteroidStrip(10)},
        {"LIFE", art::lifeIcon()},          {"ICON", art::programIcon()},
    };
    for (const auto& picture : pictures) {
        const QString path = out.filePath(QString::fromLatin1(picture.name) + ".png");
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "korvanda_art: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
