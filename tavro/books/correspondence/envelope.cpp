/*
 * Builds an envelope's address lines from an entry, keeps the return address in the settings file
 * and prints both. The address has one form for a person and another for a company, and always has
 * five lines, empty ones included. PrintEnvelope takes finished lines, opens a print job, asks for
 * the envelope and then works down the page: return address, optional bar code, address. Within a
 * block only the first line's height is set, and the others follow from the printer's current
 * position.
 */
#include "books/correspondence/envelope.h"

#include "books/correspondence/postnet.h"
#include "books/entries/entry.h"
#include "core/app_state.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QStringList>

namespace books {

namespace {

using platform::Trim;

// The non-empty parts joined by single blanks: a missing title or first name leaves no double
// or leading blank.
QString joined(const QStringList& parts) {
    QStringList present;
    for (const QString& p : parts) {
        const QString t = Trim(p);
        if (!t.isEmpty())
            present.append(t);
    }
    return present.join(u' ');
}

// A first name read through a fixed buffer may come back as one zero character.
bool present(const QString& first) {
    // Such a string is not empty, so isEmpty() alone would take it for a name.
    return !first.isEmpty() && first != QString(QChar(0));
}

const QString returnSection = QStringLiteral("Return");

// Sets every font property for each line, since the lines may differ and the bar code leaves its
// 16-point font behind. Only x is set; y continues from the line before.
void printLine(platform::Printer& p, double x, const EnvelopeLine& line) {
    p.setFontName(line.fontName);
    p.setFontSize(line.fontSize);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setForeColor(line.colour);
    p.setCurrentX(x);
    p.print(line.text);
}

} // namespace

std::array<QString, 5> envelopeAddress(const Entry& e) {
    const bool person = present(e.First) || !Trim(e.Last).isEmpty();
    // Without a first or last name the company moves to the top and the street follows at once,
    // which leaves the fifth line empty. Title and OS are not used in this form.
    if (!person)
        return {Trim(e.Company), e.Street, e.Street2, e.Country, QString()};
    const QString os = Trim(e.OS);
    const QString company = Trim(e.Company);
    // The comma appears only between two texts: "Buyer" and "Acme" give "Buyer, Acme", while
    // either alone stands by itself. With neither the line stays empty but keeps its place.
    QString second = os.isEmpty()        ? company
                     : company.isEmpty() ? os
                                         : os + QStringLiteral(", ") + company;
    // A first name of one zero character is replaced by an empty one, which joined() then drops:
    // title "Dr" and last name "Hall" give "Dr Hall".
    return {joined({e.Title, present(e.First) ? e.First : QString(), e.Last}), second, e.Street,
            e.Street2, e.Country};
}

std::array<QString, 4> readReturnAddress(platform::ProfileStore& store,
                                         const QString& settingsFile) {
    std::array<QString, 4> lines;
    for (int i = 0; i < 4; ++i)
        lines[i] = Trim(store.readString(settingsFile, returnSection, QString::number(i + 1)));
    return lines;
}

bool saveReturnAddress(platform::ProfileStore& store, const QString& settingsFile,
                       const std::array<QString, 4>& lines) {
    // All four lines are set within one update, so they go to the file together. Index 0 is stored
    // under key "1".
    return store.update(settingsFile, [&](platform::IniDocument& doc) {
        for (int i = 0; i < 4; ++i)
            doc.setValue(returnSection, QString::number(i + 1), lines[i]);
    });
}

PrintOutcome PrintEnvelope(PrintEnvironment& env, const EnvelopeContent& content,
                           const std::function<void()>& askForEnvelope) {
    PrintJob job(env,
                 JobFrame{QStringLiteral("the envelope"), QStringLiteral("Printing Envelope"), true,
                          true, false, BreakRule::Never, platform::LandscapeOrientation});
    // A refused job returns before the user is asked for an envelope and before the printer's
    // position is touched.
    if (!job.open(0)) {
        PrintOutcome refused;
        refused.result = JobResult::Refused;
        return refused;
    }
    const QString position =
        Trim(env.store.readString(env.state.settingsFile(), QStringLiteral("Envelope"),
                                  QStringLiteral("Print"), QStringLiteral("Center")));
    // The prompt is optional, and calling an empty std::function would throw.
    if (askForEnvelope)
        askForEnvelope();
    job.writeStatus(false);

    platform::Printer& p = env.printer;
    p.setCurrentY(0);
    if (position == u"Center")
        p.setCurrentY(2.1);
    else if (position == u"Left")
        p.setCurrentY(0.1);
    else if (position == u"Right")
        p.setCurrentY(4.4);
    for (const EnvelopeLine& line : content.returnLines)
        printLine(p, 1.45, line);

    // These heights are absolute, so the address starts at the same place however tall the return
    // lines are. For "Center" it begins 2.0 below the return address's start (4.1 - 2.1).
    if (position == u"Center")
        p.setCurrentY(4.1);
    else if (position == u"Left")
        p.setCurrentY(2.1);
    else if (position == u"Right")
        p.setCurrentY(6.6);
    if (!content.barCodeText.isEmpty()) {
        // The bars take the place of one line of the bar-code font at 16 points.
        p.setFont(platform::PrinterFont{QStringLiteral("Arial"), 16, false, false, Qt::black});
        const double y = p.currentY();
        printPostnet(p, 5, y, content.barCodeText);
        p.setCurrentY(y + p.textHeight(QStringLiteral("s")));
    }
    for (const EnvelopeLine& line : content.addressLines)
        printLine(p, 5, line);
    return job.close();
}

} // namespace books
