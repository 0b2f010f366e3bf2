#pragma once

// The fax link: the program's conversation with the fax program. The fax command asks whether
// the fax program is there (and names its folder when it is not), sets up the fax target, opens
// the link, hands it three command texts (the recipient, the resolution and the send screen),
// prints the pages on the link's printer and has them sent, then closes the link. The user's
// default printer is never involved: the pages go to the link's own printer.
//
// Command texts: a name, "(", arguments separated by commas, ")". An argument is empty or a
// text in double quotes, in which a double quote stands doubled, so no name or company can end
// a command early or add one:
//     recipient("555-0103",,,"Mr. John Smith","Acme","")
//     resolution("high")
//     showsendscreen("1")
//
// HylaFaxLink is the backend on Linux: HylaFAX's `sendfax` (Debian's hylafax-client). The
// pages printed on its printer become PDF files that one run of `sendfax` (started with an
// argument list, never through a shell) hands to the fax server with the recipient's number,
// name and company, at fine resolution when "high" was asked for. The send-screen command
// lets the user add files of their own to the fax after the cover sheet (an empty choice
// sends the cover sheet alone).

#include "platform/printer.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;
class QWidget;

namespace platform {

class FaxLink {
public:
    virtual ~FaxLink();

    // True when the fax program is there to take a job.
    virtual bool managerRunning() = 0;
    // Starts the fax program from its folder (WIN.INI [Winfax] EXEPath); does not wait for it.
    virtual void startManager(const QString& folder) = 0;
    // Makes the fax target ready for one job; `entry` is the driver and port of WIN.INI's
    // [PrinterPorts] Winfax. The reason when it cannot be made.
    virtual Status setUpTarget(const QString& entry) = 0;
    // Opens the link; the reason when the fax program does not answer.
    virtual Status open() = 0;
    // Hands one command text to the fax program; a text that is no command is refused.
    virtual Status poke(const QString& command) = 0;
    // The fax target: documents ended on it while the link is open are the fax's pages.
    virtual Printer& printer() = 0;
    // Hands the pages printed since open() to the fax program. The reason when nothing was
    // printed or the fax program refused the job.
    virtual Status send() = 0;
    // Closes the link; pages not sent are dropped.
    virtual void close() = 0;
};

// A text in double quotes, its own double quotes doubled.
QString faxQuoted(const QString& text);

// The three commands.
QString recipientCommand(const QString& number, const QString& name, const QString& company);
QString resolutionCommand();
QString sendScreenCommand();

struct FaxCommand {
    QString name;
    QStringList arguments; // unquoted; an empty argument is an empty text
};

// The command of a text; nothing when the text is not exactly one command.
std::optional<FaxCommand> parseFaxCommand(const QString& text);

// What a link collects from the commands.
struct FaxJob {
    QString number, name, company;
    bool fine = false;       // resolution("high")
    bool sendScreen = false; // showsendscreen("1")
    QStringList files;       // the printed pages, then the files the user added
};

// Takes one command into the job; false when it is no command of the three.
bool applyFaxCommand(FaxJob& job, const QString& text);

// The argument list of `sendfax` for the job: no cover page of its own (the program prints
// its cover sheet), fine resolution when asked, "name@number" as the destination (an "@" in
// the name would split it, so it becomes a blank), the company, then the files.
QStringList sendfaxArguments(const FaxJob& job);

class HylaFaxLink : public FaxLink {
public:
    struct Options {
        // The program, found in the folder that startManager() names or on PATH.
        QString program = QStringLiteral("sendfax");
        // Where the fax's PDF files are made (a new folder under it per job); the system's
        // temporary folder when empty.
        QString workFolder;
        // The send screen: the files the user adds after the cover sheet (none: the cover
        // sheet goes alone). A file dialog by default.
        std::function<QStringList()> chooseFiles;
        int timeoutMs = 60000;
    };

    HylaFaxLink();
    explicit HylaFaxLink(Options options);
    ~HylaFaxLink() override;

    bool managerRunning() override;
    void startManager(const QString& folder) override;
    Status setUpTarget(const QString& entry) override;
    Status open() override;
    Status poke(const QString& command) override;
    Printer& printer() override;
    Status send() override;
    void close() override;

    // The program as it would run: its path, empty when it is not found.
    QString programPath() const;
    const FaxJob& job() const { return job_; }

private:
    class Target;

    Options options_;
    QString folder_; // from startManager()
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<Target> target_;
    FaxJob job_;
    bool open_ = false;
};

} // namespace platform
