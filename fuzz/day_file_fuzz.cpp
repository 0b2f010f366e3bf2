// The planner page's text: its stored form and its shown form, and the page through a real
// day file and back. Checked: the stored form is one line; storing what is shown stores the
// same again but for end blanks (unless the page holds the marker's text itself); and a page
// written to a day file reads back as its shown form, at most without the blanks at its ends.

#include "fuzz_input.h"
#include "planner/day_file.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using planner::DayFile;

namespace {

// A folder in memory where there is one, so that each input's write is not a disk's flush.
const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/dayfuzz-XXXXXX"));
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Input in(data, size);
    QString page;
    while (!in.empty())
        page += in.text();

    const QString stored = DayFile::storedForm(page);
    FUZZ_CHECK(!stored.contains(u'\r') && !stored.contains(u'\n'), stored);
    const QString shown = DayFile::shownForm(stored);
    // The marker typed as text becomes a line break when shown: the stored form cannot tell
    // the two apart.
    // The blanks at its ends do not count: the profile reader drops them.
    if (!page.contains(DayFile::lineBreakMarker))
        FUZZ_CHECK(platform::Trim(DayFile::storedForm(shown)) == platform::Trim(stored), stored);
    DayFile::shownForm(page); // any text at all may be a stored page

    static platform::ProfileStore store;
    const QString path = folder() + QStringLiteral("/JL051995.dat");
    const QString calendar = folder() + QStringLiteral("/CFILE.DAT");
    const platform::Status written =
        DayFile::write(store, path, calendar, QStringLiteral("Wednesday, July 05, 1995"), page);
    if (!written) {
        FUZZ_CHECK(!platform::profileValueProblem(stored).isEmpty(), written.error());
        return 0;
    }
    const std::optional<QString> read = DayFile::read(store, path);
    const QString trimmed = platform::Trim(stored);
    if (trimmed.isEmpty() && !read) // an empty page reads as none
        return 0;
    FUZZ_CHECK(read.has_value(), stored);
    FUZZ_CHECK(*read == shown || *read == DayFile::shownForm(trimmed), stored + u'|' + *read);
    return 0;
}
