/*
 * Prints a failed check and its detail to stderr, then aborts the run.
 */
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "check failed: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace fuzzing
