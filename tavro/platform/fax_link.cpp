/*
 * Turns a fax into one run of an external program. Command texts are parsed and collected in a
 * FaxJob, while documents ended on the link's own printer become PDF files in a temporary folder.
 * The order is setUpTarget(), open(), then poke() and printing, then send() and close(). open()
 * empties the job and the page list, so anything printed earlier is left out. send() blocks until
 * the program exits, and the PDF files stay until close() or the next setUpTarget() removes their
 * folder.
 */
#include "platform/fax_link.h"

#include "platform/qt_printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace platform {

FaxLink::~FaxLink() = default;

QString faxQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Positions matter here: applyFaxCommand() wants exactly six arguments and reads those at 0, 3 and
// 4, so the empty ones must stay.
QString recipientCommand(const QString& number, const QString& name, const QString& company) {
    return QStringLiteral("recipient(") + faxQuoted(number) + QStringLiteral(",,,") +
           faxQuoted(name) + u',' + faxQuoted(company) + QStringLiteral(",\"\")");
}

QString resolutionCommand() {
    return QStringLiteral("resolution(\"high\")");
}

QString sendScreenCommand() {
    return QStringLiteral("showsendscreen(\"1\")");
}

std::optional<FaxCommand> parseFaxCommand(const QString& text) {
    const qsizetype open = text.indexOf(u'(');
    // Covers both a missing parenthesis (-1) and an empty name (0).
    if (open <= 0)
        return std::nullopt;
    FaxCommand command;
    command.name = text.left(open);
    for (QChar c : command.name) {
        if (!c.isLetter())
            return std::nullopt;
    }
    qsizetype i = open + 1;
    const qsizetype n = text.size();
    bool closed = false;
    // Each turn reads one argument, quoted or empty, and then the comma or parenthesis after it.
    while (i < n) {
        QString argument;
        if (text.at(i) == u'"') {
            ++i;
            bool ended = false;
            while (i < n) {
                if (text.at(i) == u'"') {
                    // A doubled quote is one quote of the text, a single one ends it: "Jo ""Ace"""
                    // reads as Jo "Ace", where the last of the three closing quotes is the end.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        argument += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    ended = true;
                    break;
                }
                argument += text.at(i++);
            }
            if (!ended)
                return std::nullopt;
        }
        // Appended even when nothing was quoted, so ",," keeps its empty place and "name()" has
        // one empty argument, not none.
        command.arguments.append(argument);
        if (i >= n)
            return std::nullopt;
        if (text.at(i) == u',') {
            ++i;
            continue;
        }
        if (text.at(i) == u')') {
            closed = true;
            ++i;
            break;
        }
        return std::nullopt; // text outside the quotes
    }
    // A text that stops after a comma leaves the loop unclosed, and one that goes on after the
    // parenthesis has i short of n; both are refused whole.
    if (!closed || i != n)
        return std::nullopt;
    return command;
}

// The job changes only after the name, in any letter case, and the argument count both match, so a
// refused text leaves it untouched.
bool applyFaxCommand(FaxJob& job, const QString& text) {
    const std::optional<FaxCommand> c = parseFaxCommand(text);
    if (!c)
        return false;
    const QString name = c->name.toLower();
    if (name == u"recipient" && c->arguments.size() == 6) {
        job.number = c->arguments.at(0);
        job.name = c->arguments.at(3);
        job.company = c->arguments.at(4);
        return true;
    }
    if (name == u"resolution" && c->arguments.size() == 1) {
        // Another value is accepted and turns fine off, so the last resolution command decides.
        job.fine = c->arguments.at(0).compare(u"high", Qt::CaseInsensitive) == 0;
        return true;
    }
    if (name == u"showsendscreen" && c->arguments.size() == 1) {
        job.sendScreen = c->arguments.at(0) == u"1";
        return true;
    }
    return false;
}

QStringList sendfaxArguments(const FaxJob& job) {
    QStringList args{QStringLiteral("-n")};
    if (job.fine)
        args << QStringLiteral("-m");
    QString name = job.name;
    name.replace(u'@', u' ');
    name = name.trimmed();
    // Trimming comes after the "@" is replaced, so a name of nothing but "@" counts as empty and
    // the number stands alone.
    args << QStringLiteral("-d") << (name.isEmpty() ? job.number : name + u'@' + job.number);
    if (!job.company.isEmpty())
        args << QStringLiteral("-x") << job.company;
    args << job.files;
    return args;
}

// The fax target: a PDF printer whose finished documents are the fax's pages.
class HylaFaxLink::Target : public QtPrinter {
public:
    explicit Target(const QString& folder) : QtPrinter(pdfOnly(folder)) {}
    QStringList pages;

protected:
    void finishDocument() override {
        QtPrinter::finishDocument();
        // A document that failed or left no PDF adds no page, which lets send() refuse a fax with
        // nothing in it.
        if (!failed() && !lastPdfFile().isEmpty()) {
            pages.append(lastPdfFile());
            // Where the PDF file went is the link's business, not the user's; a failure's
            // reason stays to be told.
            (void)takeMessages();
        }
    }

private:
    // Static, because it runs to build the base class's argument, before this object's base
    // exists.
    static Sources pdfOnly(const QString& folder) {
        Sources s;
        s.pdfFolder = folder;
        return s;
    }
};

HylaFaxLink::HylaFaxLink() : HylaFaxLink(Options{}) {}

HylaFaxLink::HylaFaxLink(Options options) : options_(std::move(options)) {
    // The default dialog needs a running QApplication; a caller that passes its own function, as
    // the tests do, opens no window.
    if (!options_.chooseFiles) {
        options_.chooseFiles = [] {
            return QFileDialog::getOpenFileNames(
                nullptr, QStringLiteral("Add Files to the Fax"), QString(),
                QStringLiteral("Documents (*.pdf *.ps *.tif *.tiff *.txt);;All files (*)"));
        };
    }
}

HylaFaxLink::~HylaFaxLink() {
    close();
}

// A program option with a slash is taken as a path and looked for nowhere else. A bare name is
// tried in the folder from startManager() first, then on PATH. The result is not stored, so each
// call sees the disk as it is now.
QString HylaFaxLink::programPath() const {
    if (options_.program.contains(u'/'))
        return QFileInfo(options_.program).isExecutable() ? options_.program : QString();
    if (!folder_.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(options_.program, {folder_});
        if (!found.isEmpty())
            return found;
    }
    return QStandardPaths::findExecutable(options_.program);
}

bool HylaFaxLink::managerRunning() {
    return !programPath().isEmpty();
}

void HylaFaxLink::startManager(const QString& folder) {
    // sendfax runs once per job: there is nothing to start, only the folder to look in. A
    // folder copied from the old WIN.INI may be spelt with backslashes.
    folder_ = QDir::fromNativeSeparators(QString(folder).replace(u'\\', u'/'));
}

Status HylaFaxLink::setUpTarget(const QString&) {
    // Drops a fax still in progress, with its unsent pages, before the new folder is made. The
    // printer entry is not used by this backend.
    close();
    work_ =
        options_.workFolder.isEmpty()
            ? std::make_unique<QTemporaryDir>()
            : std::make_unique<QTemporaryDir>(options_.workFolder + QStringLiteral("/fax-XXXXXX"));
    if (!work_->isValid()) {
        // Copied before reset() destroys the object that reports the error.
        const QString why = work_->errorString();
        work_.reset();
        return Status::failure(QStringLiteral("No folder for the fax pages could be made: ") + why);
    }
    target_ = std::make_unique<Target>(work_->path());
    return {};
}

Status HylaFaxLink::open() {
    if (!target_)
        return Status::failure(QStringLiteral("The fax target is not set up."));
    if (programPath().isEmpty()) {
        return Status::failure(
            QStringLiteral("The fax program \"%1\" was not found. Install HylaFAX's client "
                           "(hylafax-client), or name its folder as EXEPath in the [Winfax] "
                           "section of WIN.INI.")
                .arg(options_.program));
    }
    job_ = FaxJob{};
    target_->pages.clear();
    open_ = true;
    return {};
}

Status HylaFaxLink::poke(const QString& command) {
    if (!open_)
        return Status::failure(QStringLiteral("The fax link is not open."));
    // A refused command leaves the link open and the job as it was, so the caller can go on.
    if (!applyFaxCommand(job_, command))
        return Status::failure(
            QStringLiteral("The fax program does not know the command %1.").arg(command));
    return {};
}

Printer& HylaFaxLink::printer() {
    // The fax command prints only after open(). Before that, a printer whose folder cannot
    // exist: its documents fail, and nothing reaches paper or another folder.
    if (!target_)
        target_ = std::make_unique<Target>(QStringLiteral("/dev/null/no-fax-target"));
    return *target_;
}

// After a failure the page list is kept, so send() can be called again; success empties it, and a
// second call then reports that nothing was printed.
Status HylaFaxLink::send() {
    if (!open_ || !target_)
        return Status::failure(QStringLiteral("The fax link is not open."));
    if (target_->pages.isEmpty())
        return Status::failure(QStringLiteral("Nothing was printed for the fax."));
    // Assigned rather than appended, so a repeated send() does not list the pages twice. The user
    // is asked for files again each time.
    job_.files = target_->pages;
    if (job_.sendScreen && options_.chooseFiles)
        job_.files += options_.chooseFiles();
    const QString program = programPath();
    if (program.isEmpty())
        return Status::failure(
            QStringLiteral("The fax program \"%1\" was not found.").arg(options_.program));

    QProcess p;
    p.setProgram(program);
    p.setArguments(sendfaxArguments(job_));
    // With the null device as input, a program that reads its standard input meets the end at once
    // instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    // The limit applies to the start and to the run separately: with the default of 60000 ms the
    // caller can be held for about two minutes, plus two seconds after a kill.
    if (!p.waitForStarted(options_.timeoutMs))
        return Status::failure(
            QStringLiteral("%1 could not be started: %2").arg(options_.program, p.errorString()));
    if (!p.waitForFinished(options_.timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return Status::failure(QStringLiteral("%1 did not finish in time; the fax may not have "
                                              "been queued.")
                                   .arg(options_.program));
    }
    // A crash counts as a refusal whatever the exit code. The reason is the first of error output,
    // standard output and exit code that has something to say.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (why.isEmpty())
            why = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (why.isEmpty())
            why = QStringLiteral("exit code %1").arg(p.exitCode());
        return Status::failure(QStringLiteral("%1 refused the fax: %2").arg(options_.program, why));
    }
    target_->pages.clear();
    return {};
}

void HylaFaxLink::close() {
    open_ = false;
    job_ = FaxJob{};
    // The printer goes before the folder it writes into.
    target_.reset();
    work_.reset(); // the fax's PDF files go with it
}

} // namespace platform
