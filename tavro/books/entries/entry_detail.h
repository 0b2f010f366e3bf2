#pragma once

// The entry detail: the text the main window shows for the selected entry.

#include <QString>

namespace platform {
class ProfileStore;
}

namespace books {

// The fields of the entry `name` in the letter file at `path`, one block of lines ending in
// CR LF: its class, its name, job title and company, its address, its numbers and its memo.
// A field that is missing, empty or a single blank is left out (the job title and the company
// only when missing or a single blank). The salutation is not shown.
QString entryDetail(platform::ProfileStore& store, const QString& path, const QString& name);

} // namespace books
