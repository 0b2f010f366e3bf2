#pragma once

// Complete reports: every entry of one address book with all its fields but the salutation,
// letter file by letter file (A to Z, then the rest), each letter's names sorted without regard
// to letter case, in the print styles Normal, Pocket and Mini.

#include "books/printing/print_job.h"

namespace books {

// Prints the report of `book` (1 Yellow Pages, 2 White Pages) in the entry list's font.
PrintOutcome PrintCompleteReport(PrintEnvironment& env, int book, PrintStyle style,
                                 const ListFont& listFont);

} // namespace books
