/*
 * Turns a dialled number and its time into one encoded line and hands it to the platform's append
 * function, passing that function's status back unchanged.
 */
#include "books/dialer/call_log.h"

#include "platform/append_file.h"
#include "platform/text_codec.h"
#include "platform/vb_strings.h"

QByteArray CallLog::line(const platform::CivilDateTime& when, const QString& number) {
    // The AM/PM marker makes hh a twelve-hour clock: 00:05 is written "12:05 AM" and 14:07 "02:07
    // PM".
    const QString text = platform::Format(when.date, QStringLiteral("dd-mmm-yy")) + u'\t' +
                         platform::Format(when, QStringLiteral("hh:nn AM/PM")) + u'\t' + number +
                         QStringLiteral("\r\n");
    return platform::encodeText(text);
}

platform::Status CallLog::append(const platform::CivilDateTime& when, const QString& number) const {
    return platform::appendToFile(path_, line(when, number));
}
