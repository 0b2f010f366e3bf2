#pragma once

// The call log phonelog.txt: one line per number dialled, appended to a plain text file that
// the user reads (and may annotate) in the editor. A line is the date ("05-Jul-95"), a tab,
// the time ("02:07 PM"), a tab, the number exactly as it was dialled, and CR LF. The date and
// time are written in that one form, whatever the desktop's language.

#include "platform/civil_date.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

class CallLog {
public:
    explicit CallLog(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    static QByteArray line(const platform::CivilDateTime& when, const QString& number);

    // Appends one line; the file is created when missing and never rewritten. Either the whole
    // line is on the disk or none of it is.
    [[nodiscard]] platform::Status append(const platform::CivilDateTime& when,
                                          const QString& number) const;

private:
    QString path_;
};
