#pragma once

// Phone/fax listings: one row per entry of one address book, its display name with its phone,
// work or pager, and fax numbers, letter file by letter file, each letter sorted without
// regard to letter case, in the print styles Normal, Pocket and Mini.

#include "books/printing/print_job.h"

namespace books {

// Prints the listing of `book` in the entry list's font. The Normal style prints its rows at
// most 12 points high and lowers the list's own font to 12 points when it is larger: the
// list's font size afterwards is in `listFont`.
PrintOutcome PrintPhoneListing(PrintEnvironment& env, int book, PrintStyle style,
                               ListFont& listFont);

} // namespace books
