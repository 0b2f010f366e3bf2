/*
 * Takes one fax from the selected entry to a closed link. faxSelectedEntry claims the fax job and
 * run does the work while that claim is held. The fax setup comes from WIN.INI and the person from
 * the letter file, both through the profile store; the person goes to the link as poke commands,
 * the pages to the link's own printer. The order is fixed: target, open, pokes, print, send.
 * Failures before open return without touching the connection, and from open onward each path
 * reaches close.
 */
#include "books/correspondence/fax_command.h"

#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/fax_link.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QStringList>

namespace {

using platform::Trim;

} // namespace

FaxEntryCommand::FaxEntryCommand(AppState& state, platform::ProfileStore& store, Wiring wiring)
    : state_(state), store_(store), wiring_(std::move(wiring)) {}

QString FaxEntryCommand::recipientName(const QString& title, const QString& first,
                                       const QString& last) {
    QStringList parts;
    for (const QString& p : {title, first, last}) {
        const QString t = Trim(p);
        // Empty parts are dropped before the join, so "", "Ann", "Jones" gives "Ann Jones" without
        // a leading blank.
        if (!t.isEmpty())
            parts.append(t);
    }
    return parts.join(u' ');
}

bool FaxEntryCommand::printCoverSheet(platform::Printer& printer, const QString& fontName,
                                      const QString& name, const QString& company,
                                      const QString& fax) {
    printer.setFontName(fontName);
    printer.setFontSize(16);
    printer.print(name);
    if (!printer.failed())
        printer.print(Trim(company));
    if (!printer.failed())
        printer.print(QStringLiteral("Fax Number: ") + fax);
    // The document is ended even after a failed line, and failed() is read only afterwards, so an
    // error in finishing the document counts as well.
    printer.endDoc();
    return !printer.failed();
}

void FaxEntryCommand::warn(const QString& text, const QString& title) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Exclamation, title,
                         wiring_.parent);
}

FaxEntryCommand::Outcome FaxEntryCommand::faxSelectedEntry() {
    // One fax at a time, and none while a print job runs: a second command through a yield
    // point of the first's printout would poke its recipient into the open link.
    const core::JobHandle fax = core::jobs().start(core::Job::Fax, QStringLiteral("the fax"));
    if (!fax) {
        if (wiring_.setStatus)
            wiring_.setStatus(fax.refusal());
        return Outcome::Refused;
    }
    // The handle lives until run has returned, which keeps the job claimed through the message
    // boxes and the printing.
    return run();
}

FaxEntryCommand::Outcome FaxEntryCommand::run() {
    // The one callback called without a check, so the wiring must supply it. The local shared_ptr
    // keeps the link alive for the whole run.
    const std::shared_ptr<platform::FaxLink> link = wiring_.link();
    const QString winIni = state_.winIniFile();

    if (!link->managerRunning()) {
        const QString folder =
            store_.readString(winIni, QStringLiteral("Winfax"), QStringLiteral("EXEPath"));
        // A missing folder only warns. The run goes on, because the PrinterPorts entry below
        // decides whether faxing is set up.
        if (folder.isEmpty()) {
            if (wiring_.beep)
                wiring_.beep();
            warn(QStringLiteral("Please ensure that WinFax Pro is running; it was not properly "
                                "setup in your WIN.INI"),
                 QStringLiteral("WinFax"));
        } else {
            link->startManager(folder);
        }
    }
    if (wiring_.raiseMainWindow)
        wiring_.raiseMainWindow();

    const QString entry =
        store_.readString(winIni, QStringLiteral("PrinterPorts"), QStringLiteral("Winfax"));
    if (entry.isEmpty()) {
        warn(QStringLiteral("Error retrieving WinFax information."));
        return Outcome::NotSetUp;
    }
    // The driver and the port: the entry up to its second comma.
    const qsizetype first = entry.indexOf(u',');
    // "WINFAX,FAX:,15,45" has its commas at 6 and 11, so left(11) gives "WINFAX,FAX:". With fewer
    // than two commas the entry is used whole.
    const qsizetype second = first < 0 ? -1 : entry.indexOf(u',', first + 1);
    const QString port = second < 0 ? entry : entry.left(second);
    if (!link->setUpTarget(Trim(port))) {
        warn(QStringLiteral("Error setting up WinFax driver."));
        return Outcome::NotSetUp;
    }

    // The display name, such as "Smith, John", is also the section name under which the letter
    // file keeps the person's fields.
    const QString name = wiring_.selectedEntry ? wiring_.selectedEntry() : QString();
    const auto field = [&](const char* key) {
        return store_.readString(state_.LetterFilePath, name, QString::fromLatin1(key));
    };
    const QString recipient = recipientName(field("Title"), field("First"), field("Last"));
    const QString company = field("Company");
    const QString fax = field("Fax");

    if (const platform::Status opened = link->open(); !opened) {
        link->close();
        warn(QStringLiteral("The fax could not be started.\r\r") + opened.error(),
             QStringLiteral("WinFax"));
        return Outcome::LinkFailed;
    }
    // Errors of the pokes are the fax program's to judge.
    (void)link->poke(platform::recipientCommand(fax, recipient, company));
    (void)link->poke(platform::resolutionCommand());

    const platform::Answer answer = platform::messageBox(
        QStringLiteral("Fax Scrivlet's contents? If NO, you must specify attachments."),
        platform::Buttons::YesNoCancel, platform::Icon::Question, QStringLiteral("Fax?"),
        wiring_.parent);

    platform::Printer& target = link->printer();
    (void)target.takeMessages(); // what an earlier fax left
    // Stays Nothing on Cancel, and on Yes without a printDocument callback; both end as Cancelled
    // with nothing sent.
    books::JobResult printed = books::JobResult::Nothing;
    if (answer == platform::Answer::Yes) {
        if (wiring_.printDocument)
            printed = wiring_.printDocument(target);
    } else if (answer == platform::Answer::No) {
        (void)link->poke(platform::sendScreenCommand());
        // The fax job is still held here, so the job table has to admit a DirectPrint beside it;
        // otherwise the answer No would end as Refused.
        const core::JobHandle sheet =
            core::jobs().start(core::Job::DirectPrint, QStringLiteral("the fax cover sheet"));
        if (!sheet) {
            printed = books::JobResult::Refused;
        } else {
            const books::ListFont font = wiring_.listFont ? wiring_.listFont() : books::ListFont();
            printed = printCoverSheet(target, font.name, recipient, company, fax)
                          ? books::JobResult::Printed
                          : books::JobResult::Failed;
        }
    }

    Outcome outcome = Outcome::Cancelled;
    // Only Printed leads to send(). The other results skip it and fall through to the common close
    // below.
    switch (printed) {
    case books::JobResult::Printed:
        if (const platform::Status sent = link->send(); !sent) {
            warn(QStringLiteral("The fax was not sent.\r\r") + sent.error(),
                 QStringLiteral("WinFax"));
            outcome = Outcome::SendFailed;
        } else {
            outcome = Outcome::Sent;
        }
        break;
    case books::JobResult::Failed: {
        // Read before the clean-up after the switch, which would discard the reasons the box is to
        // show.
        QStringList why = target.takeMessages();
        warn(QStringLiteral("The fax was not sent: its pages could not be printed.") +
                 (why.isEmpty() ? QString() : QStringLiteral("\r\r") + why.join(u'\r')),
             QStringLiteral("WinFax"));
        outcome = Outcome::PrintFailed;
        break;
    }
    case books::JobResult::Refused:
        if (wiring_.setStatus)
            wiring_.setStatus(books::refusalText());
        outcome = Outcome::Refused;
        break;
    case books::JobResult::Cancelled:
    case books::JobResult::Nothing:
        break;
    }
    (void)target.takeMessages(); // where the PDF went is the fax program's business
    link->close();
    return outcome;
}
