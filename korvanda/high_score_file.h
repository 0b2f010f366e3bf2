// The high-score file "avhigh.dat": thirteen lines ended by CR LF, the names of places 1
// to 6, their scores as decimal whole numbers (possibly after a blank), and an empty line.
// Anything after line 11 is kept as it is.
#pragma once

#include <QString>
#include <QStringList>

class HighScoreFile {
public:
    static constexpr auto kFileName = "avhigh.dat";
    static constexpr int kPlaces = 6;

    enum class Load {
        Loaded,     // read as it is
        Repaired,   // short, damaged or foreign: made into a readable table
        Missing,    // no file: the lines are left as they were
        Unreadable, // a file that cannot be opened: the lines are left as they were, and
                    // the file must not be written over (its scores would be lost)
    };

    // How the file's text is written. Old files come from Windows in its Western code page;
    // a table saved again keeps the encoding its file had, as long as every character fits.
    enum class Encoding { Utf8, Windows1252 };

    // Six blank names, six scores " 0", and the empty thirteenth line.
    static QStringList defaultLines();

    // Reads the file into `lines`, the places in the file's order whatever their scores.
    // A file whose table cannot be read whole is repaired: a place whose score does not
    // read becomes a blank place with score 0, a negative score becomes 0, and the other
    // lines stay as they are.
    // `encoding`, when given, is set to the file's encoding (left alone without a file).
    static Load load(const QString& path, QStringList& lines, Encoding* encoding = nullptr);
    // Writes the lines atomically; on failure returns false with a message and the old
    // file stays.
    static bool save(const QString& path, const QStringList& lines, QString* error,
                     Encoding encoding = Encoding::Utf8);

    // The lines as the file holds them, each ended by CR LF: in Windows-1252 when that is
    // asked for and every character has a place in it, in UTF-8 otherwise.
    static QByteArray encode(const QStringList& lines, Encoding encoding = Encoding::Utf8);
    // UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise; `encoding` says which.
    static QStringList decode(const QByteArray& bytes, Encoding* encoding = nullptr);

    // A score line as a whole number; false when it is not one.
    static bool readScore(const QString& line, int* score);
    // Whether `score` beats one of the six stored scores (a tie does not).
    static bool qualifies(const QStringList& lines, int score);
    // Puts `score` at its place, shifting the lower places down with their names; returns
    // the score's line (6..11), or -1 when it does not reach the table. The name line keeps
    // the name that was there.
    static int insert(QStringList& lines, int score);
};
