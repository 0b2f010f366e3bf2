#pragma once

// "Fax the selected entry" (TButton24, "&Fax Entry", a drop of the entry list on the Fax
// button): makes sure the fax program is there, sets up the fax target, opens the fax link,
// hands it the recipient and the resolution, then asks what to fax: the Scrivlet document
// (Yes), or a cover sheet after which the user adds files in the send screen (No), or nothing
// (Cancel). What was printed is sent; the link is closed on every path.
//
// The pages go to the fax link's own printer, never to the user's default printer: WIN.INI's
// [windows] device is not written at all, so no path (a failure, a cancel, a crash) can leave
// it changed. A print that was cancelled or failed is not sent, and a failure of the fax
// program is said in a box that names the reason.

#include "books/printing/print_job.h"

#include <QString>

#include <functional>
#include <memory>

struct AppState;
class QWidget;

namespace platform {
class FaxLink;
class Printer;
class ProfileStore;
} // namespace platform

class FaxEntryCommand {
public:
    struct Wiring {
        // The program's fax link (a recording one in tests).
        std::function<std::shared_ptr<platform::FaxLink>()> link;
        // The entry list List1: the selected display name and its font.
        std::function<QString()> selectedEntry;
        std::function<books::ListFont()> listFont;
        // Prints the Scrivlet document on the given printer (the fax target) and says what
        // became of the job; empty while the editor provides none (nothing is faxed then).
        std::function<books::JobResult(platform::Printer&)> printDocument;
        // The status line (refusals).
        std::function<void(const QString&)> setStatus;
        // Brings the main window back to the front after the fax program was started.
        std::function<void()> raiseMainWindow;
        std::function<void()> beep;
        // Parent of the message boxes.
        QWidget* parent = nullptr;
    };

    enum class Outcome {
        Sent,
        Cancelled,   // the user answered Cancel, or cancelled the print
        NotSetUp,    // no fax entry in WIN.INI, or the fax target could not be made
        LinkFailed,  // the fax program is missing or does not answer
        PrintFailed, // the printout failed: nothing was sent
        SendFailed,  // the fax program refused the job
        Refused,     // another fax or print job was running
    };

    FaxEntryCommand(AppState& state, platform::ProfileStore& store, Wiring wiring);

    // The command.
    Outcome faxSelectedEntry();

    // The cover sheet: the name, the company and the fax number in the entry list's font at 16
    // points. False when the printer failed.
    static bool printCoverSheet(platform::Printer& printer, const QString& fontName,
                                const QString& name, const QString& company, const QString& fax);

    // The recipient's name: title, first and last name, the present ones joined by blanks.
    static QString recipientName(const QString& title, const QString& first, const QString& last);

private:
    Outcome run();
    void warn(const QString& text, const QString& title = QString());

    AppState& state_;
    platform::ProfileStore& store_;
    Wiring wiring_;
};
