#pragma once

// Envelopes: the five address lines made from an entry, the return address kept in ZEMI.INI,
// and the printed envelope (landscape, no cancel): the return address at the top left, the
// bar code and the address in the middle, placed by the print position of the settings
// ("Left", "Center" or "Right").

#include "books/printing/print_job.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

namespace platform {
class ProfileStore;
}

namespace books {

struct Entry;

// The address lines of an entry (Text2 to Text6). A person, also one with only a last name,
// gets the name, then the job title and company; a company-only entry the company first.
std::array<QString, 5> envelopeAddress(const Entry& entry);

// The return address, lines 1 to 4 ([Return] 1 to 4 of ZEMI.INI), trimmed.
std::array<QString, 4> readReturnAddress(platform::ProfileStore& store,
                                         const QString& settingsFile);
// Writes the four lines as typed. False when the file could not be written (it keeps what it
// held).
bool saveReturnAddress(platform::ProfileStore& store, const QString& settingsFile,
                       const std::array<QString, 4>& lines);

// One printed line with the font of its text box.
struct EnvelopeLine {
    QString text;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 12;
    QColor colour = Qt::black;
};

struct EnvelopeContent {
    std::array<EnvelopeLine, 4> returnLines;
    QString barCodeText; // empty: no bar code
    std::array<EnvelopeLine, 5> addressLines;
};

// Prints the envelope. `askForEnvelope` runs once the printer is set up, before anything is
// printed (the prompt to feed the envelope). Refused, with nothing changed, while another job
// runs.
PrintOutcome PrintEnvelope(PrintEnvironment& env, const EnvelopeContent& content,
                           const std::function<void()>& askForEnvelope = {});

} // namespace books
