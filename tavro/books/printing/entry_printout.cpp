/*
 * Prints one entry of the current letter file as a short block with a rule under it. The job is
 * opened first and closed on every path after that, also when there is no name to print. The
 * fields come from the section named after the entry, and the settings file decides on the phone
 * and fax lines. Text goes out as read, without trimming.
 */
#include "books/printing/entry_printout.h"

#include "core/app_state.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

namespace books {

PrintOutcome PrintEntryData(PrintEnvironment& env, const QString& displayName,
                            const ListFont& listFont) {
    PrintJob job(env, JobFrame{QStringLiteral("the entry"), QStringLiteral("Printing Entry"), false,
                               false, false, BreakRule::Never});
    // No book: the printed entry names none, so the book's name stays as it is.
    if (!job.open(0, listFont)) {
        // A refused job was never opened, so it returns without close.
        PrintOutcome refused;
        refused.result = JobResult::Refused;
        return refused;
    }
    job.showPrinterIcon();
    // Checked after the icon is shown, so an empty name still shows and hides it, and close has to
    // run before the result is replaced.
    if (displayName.isEmpty()) {
        PrintOutcome nothing = job.close();
        nothing.result = JobResult::Nothing;
        return nothing;
    }

    const QString path = env.state.LetterFilePath;
    const auto field = [&](const char* key) {
        return env.store.readString(path, displayName, QString::fromLatin1(key), QString());
    };
    const QString OS = field("OS");
    const QString Company = field("Company");
    const QString Street = field("Street");
    const QString Street2 = field("Street2");
    const QString Country = field("Country");
    const QString Phone = field("Phone");
    const QString Fax = field("Fax");
    const QString Note = field("Note");
    const QString Class = field("Class");

    platform::Printer& p = env.printer;
    p.setFontName(listFont.name);
    p.setFontSize(12);
    const QString tabs = QStringLiteral("\t\t");
    // The tabs stay even around an empty job title, so the company keeps its place.
    p.print(displayName + tabs + OS + tabs + Company);
    p.print(Street);
    p.print(Street2);
    p.print(Country);
    // Only the value 1 switches a line on. Val reads the number, so a leading blank does no harm,
    // and a missing key counts as 0.
    const auto switchOn = [&](const char* key) {
        return platform::Val(
                   env.store.readString(env.state.settingsFile(), QStringLiteral("Letter"),
                                        QString::fromLatin1(key), QStringLiteral("0"))) == 1;
    };
    if (switchOn("Telephone"))
        p.print(QStringLiteral("Phone: ") + Phone);
    if (switchOn("Fax"))
        p.print(QStringLiteral("Fax: ") + Fax);
    p.print(QStringLiteral("Memo: ") + Note);
    p.print(QStringLiteral("Class: ") + Class);
    const double ruleY = p.currentY() + 0.05;
    p.line(0.1, ruleY, 7.5, ruleY, Qt::black);
    return job.close();
}

} // namespace books
