/*
 * Turns a finished PDF and the printer's kept settings into a CUPS job. cupsOptions() builds the
 * option list and printJobTitle() the title, which a caller puts into a CupsJob; submitToCups()
 * then passes that job to libcups. Settings that are unset add no option.
 */
#include "platform/print_spool.h"

#include "platform/printer_profile.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cups/cups.h>

namespace platform {

Status submitToCups(const CupsJob& job) {
    // CUPS takes the queue without the instance; the instance's own options are lpoptions'.
    const QByteArray queue = job.printer.section(u'/', 0, 0).toUtf8();
    // A name such as "/draft" has no queue part and stops here, before CUPS is called.
    if (queue.isEmpty())
        return Status::failure(QStringLiteral("No printer was named for the document."));
    const QByteArray file = QFile::encodeName(job.file);
    const QByteArray title = job.title.toUtf8();

    // cupsAddOption() may move the array and returns its new length, so pointer and count must
    // both be carried from call to call.
    cups_option_t* options = nullptr;
    int count = 0;
    for (const CupsOption& o : job.options)
        count = cupsAddOption(o.name.constData(), o.value.constData(), count, &options);
    // The document is always a PDF file: no guessing of its type.
    count = cupsAddOption("document-format", CUPS_FORMAT_PDF, count, &options);
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), file.constData(),
                                  title.constData(), count, options);
    cupsFreeOptions(count, options);
    // cupsPrintFile2() returns the job's id, and 0 when the job was not taken.
    if (id > 0)
        return {};
    QString reason = QString::fromUtf8(cupsLastErrorString());
    if (reason.isEmpty())
        reason = QString::fromUtf8(ippErrorString(cupsLastError()));
    return Status::failure(reason);
}

QList<CupsOption> cupsOptions(const PrinterDefaults& defaults, const QPageLayout& layout) {
    QList<CupsOption> options;
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    const QString media = layout.pageSize().key();
    if (!media.isEmpty())
        options.append(CupsOption{"media", media.toUtf8()});
    if (defaults.copies > 0)
        options.append(CupsOption{"copies", QByteArray::number(defaults.copies)});
    switch (defaults.duplex) {
    case QPrinter::DuplexNone:
        options.append(CupsOption{"sides", "one-sided"});
        break;
    // CUPS names the edges of the upright sheet: the long side of a landscape page lies along the
    // sheet's short edge.
    case QPrinter::DuplexAuto:
        // Two-sided, the pages turning about their own long side.
        options.append(
            CupsOption{"sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge"});
        break;
    case QPrinter::DuplexLongSide:
        options.append(CupsOption{"sides", "two-sided-long-edge"});
        break;
    case QPrinter::DuplexShortSide:
        options.append(CupsOption{"sides", "two-sided-short-edge"});
        break;
    // An unset mode (-1) ends up here and adds no option.
    default:
        break;
    }
    switch (defaults.colorMode) {
    case QPrinter::GrayScale:
        options.append(CupsOption{"print-color-mode", "monochrome"});
        break;
    case QPrinter::Color:
        options.append(CupsOption{"print-color-mode", "color"});
        break;
    default:
        break;
    }
    if (landscape)
        options.append(CupsOption{"landscape", {}});
    return options;
}

QString printJobTitle(const QString& jobName) {
    QString name = jobName.trimmed();
    if (name.startsWith(QStringLiteral("the "), Qt::CaseInsensitive))
        name = name.mid(4).trimmed();
    // Tested after the article is cut off, and before the first character is read, which an empty
    // name does not have. "the week view" becomes "Week view".
    if (name.isEmpty())
        return QStringLiteral("Tavelin");
    name[0] = name.at(0).toUpper();
    return QStringLiteral("Tavelin: ") + name;
}

} // namespace platform
