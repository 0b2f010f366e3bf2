#pragma once

// Handing a finished document to the print system. A document for a system printer is drawn
// into a PDF file of its own first and handed on only when it ended well, so a cancelled or
// failed job never reaches a printer: this is the one place where it is handed on.
//
// The print system is a function object: the program's is CUPS (libcups); the tests put one
// in its place that keeps what it was given.

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QPageLayout;

namespace platform {

struct PrinterDefaults;

// One option of a job as CUPS takes it ("copies" = "2"); an empty value is a bare switch.
struct CupsOption {
    QByteArray name;
    QByteArray value;
    friend bool operator==(const CupsOption&, const CupsOption&) = default;
};

// A finished document for one printer.
struct CupsJob {
    QString file;    // a complete PDF document; it is the caller's, and removed after the call
    QString printer; // the CUPS queue ("queue" or "queue/instance")
    QString title;   // the job's name in the queue
    QList<CupsOption> options;
};

// Hands the job to the print system; a refusal says why.
using CupsJobSink = std::function<Status(const CupsJob& job)>;

// The print system of the desktop: libcups, which queues the file before it returns (the file
// may be removed then). A refusal carries CUPS's own reason.
Status submitToCups(const CupsJob& job);

// The settings kept for a printer and the document's page layout as CUPS options: the media
// (the document's page size), copies, two-sided printing, colour, and landscape when the
// document's pages are. What the settings leave open is left to the printer.
QList<CupsOption> cupsOptions(const PrinterDefaults& defaults, const QPageLayout& layout);

// The title a job gets in the queue, made from the name of the running print job ("the complete
// report" gives "Tavelin: Complete report"); "Tavelin" without one.
QString printJobTitle(const QString& jobName);

} // namespace platform
