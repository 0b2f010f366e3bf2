#pragma once

// Printing the selected entry: a short block at the top of one sheet with its name, job title
// and company, its address, its phone and fax numbers when the settings ask for them, its memo
// and class, and a rule under it. It prints at once, with no page header, page count,
// orientation change, cancel or yield point.

#include "books/printing/print_job.h"

namespace books {

// Prints the entry of that display name from the current letter file. Nothing is printed
// (JobResult::Nothing) when the name is empty.
PrintOutcome PrintEntryData(PrintEnvironment& env, const QString& displayName,
                            const ListFont& listFont);

} // namespace books
