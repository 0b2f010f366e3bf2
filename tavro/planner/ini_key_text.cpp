/*
 * Trims typed text and checks whether it can stand as a key name in a data file.
 */
#include "planner/ini_key_text.h"

namespace planner {

QString keyText(const QString& typed) {
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = typed.size();
    while (begin < end && isBlank(typed[begin]))
        ++begin;
    while (end > begin && isBlank(typed[end - 1]))
        --end;
    return typed.mid(begin, end - begin);
}

QString keyTextRefusal(const QString& typed, const QString& what, const QString& reserved) {
    // Trimming comes first, so a "[" behind blanks is still caught. Line breaks are not trimmed,
    // so text ending in one is refused.
    const QString text = keyText(typed);
    if (text.isEmpty())
        return QStringLiteral("%1 cannot be empty.").arg(what);
    if (text.contains(u'\r') || text.contains(u'\n'))
        return QStringLiteral("%1 must fit on one line.").arg(what);
    if (text.contains(u'='))
        return QStringLiteral("%1 cannot contain an equals sign (=).").arg(what);
    if (text.startsWith(u'[') || text.startsWith(u';'))
        return QStringLiteral("%1 cannot begin with \"[\" or \";\".").arg(what);
    // Ignores case because key names in INI files do, so with Number reserved, number is refused
    // as well.
    if (!reserved.isEmpty() && text.compare(reserved, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 cannot be \"%2\": the file keeps its count under that name.")
            .arg(what, reserved);
    return QString();
}

} // namespace planner
