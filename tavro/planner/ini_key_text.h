#pragma once

// Texts the user types that the data files keep as key names (a task, an event description).
// A key name is read back trimmed of blanks and tabs, cannot hold '=' or a line break, and
// cannot begin with '[' or ';' (the file would read it as a section or a comment).

#include <QString>

namespace planner {

// The text as a key name keeps it: blanks and tabs at both ends dropped.
QString keyText(const QString& typed);

// Why `typed` cannot be kept as a key name, as the message to show (`what` names the text,
// "A task"); empty when it can. `reserved` is a name the file uses for itself.
QString keyTextRefusal(const QString& typed, const QString& what,
                       const QString& reserved = QString());

} // namespace planner
