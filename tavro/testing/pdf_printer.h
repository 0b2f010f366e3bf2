#pragma once

// Real printers for the tests, whose documents are read back as PDF files.
//
// pdfOnlySources: a printer with no system printer to go to, so that every document becomes a
// PDF file in the folder given.
//
// CupsRecorder and cupsPrinterSources: a printer with one system printer, whose finished
// documents go to a recorder in place of CUPS. The recorder keeps each job as it was handed
// on (file, printer, title, options) with a copy of its PDF file, since the printer removes its
// own once CUPS has it; it can refuse jobs as CUPS does, with a reason.

#include "platform/print_spool.h"
#include "platform/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

inline platform::QtPrinter::Sources pdfOnlySources(const QString& folder) {
    platform::QtPrinter::Sources s;
    s.windowsDevice = [] { return QString(); };
    s.installedPrinters = [] { return QStringList(); };
    s.systemDefault = [] { return QString(); };
    s.pdfFolder = folder;
    return s;
}

class CupsRecorder {
public:
    struct Job {
        platform::CupsJob job;
        QString copy;         // the PDF file as it was handed on
        bool existed = false; // the file was there when it was handed on
    };

    // Copies of the handed-on files go into `folder`.
    explicit CupsRecorder(const QString& folder) : folder_(folder) {}

    platform::CupsJobSink sink() {
        return [this](const platform::CupsJob& job) {
            Job j{job, QDir(folder_).filePath(QStringLiteral("job-%1.pdf").arg(jobs.size() + 1)),
                  QFile::exists(job.file)};
            QFile::copy(job.file, j.copy);
            jobs.push_back(j);
            return refusal.isEmpty() ? platform::Status() : platform::Status::failure(refusal);
        };
    }

    std::vector<Job> jobs;
    QString refusal; // when set, every job is refused with it
private:
    QString folder_;
};

// One system printer, `printer`, the default; its documents are drawn in `spoolFolder` and
// handed to `cups`.
inline platform::QtPrinter::Sources
cupsPrinterSources(const QString& printer, const QString& spoolFolder, CupsRecorder& cups) {
    platform::QtPrinter::Sources s;
    s.windowsDevice = [] { return QString(); };
    s.installedPrinters = [printer] { return QStringList{printer}; };
    s.systemDefault = [printer] { return printer; };
    s.spoolFolder = spoolFolder;
    s.submit = cups.sink();
    return s;
}

} // namespace testing_support
