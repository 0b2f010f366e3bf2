#pragma once

// What the import benchmarks share: comma-separated rows of people as another program
// exports them, their field mapping, and a memory figure of this process.

#include "books/import/import_records.h"

#include <QByteArray>

#include <fstream>
#include <malloc.h>
#include <span>
#include <string>

namespace import_csv {

inline const char* const givenNames[] = {"John", "Mary", "Ann",  "Peter",
                                         "Li",   "Ines", "Omar", "Kate"};

// `rows` rows whose last names take `surnames` in turn, or all the one at `only` when it is
// not negative (the worst case for rewriting: every row under one letter).
inline QByteArray csvText(int rows, std::span<const char* const> surnames, int only = -1) {
    QByteArray text = "Title,First,Last,Company,Street,City,State,Zip,Phone,Note\r\n";
    text.reserve(qsizetype(rows) * 150);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        const char* surname = surnames[only >= 0 ? size_t(only) : size_t(i) % surnames.size()];
        text += QByteArray("Mr.,") + givenNames[i % 8] + "," + surname + n + ",\"Company " + n +
                ", Inc.\"," + n + " Main Street,Springfield,IL,62704,(555) " + n +
                ",\"Met at the fair;\r\ncall in the morning\"\r\n";
    }
    return text;
}

inline books::ImportMapping csvMapping() {
    using books::ImportField;
    books::ImportMapping m;
    m[ImportField::Title] = 0;
    m[ImportField::First] = 1;
    m[ImportField::Last] = 2;
    m[ImportField::Company] = 3;
    m[ImportField::Street] = 4;
    m[ImportField::City] = 5;
    m[ImportField::State] = 6;
    m[ImportField::Zip] = 7;
    m[ImportField::Phone] = 8;
    m[ImportField::Note] = 9;
    m.addressSplit = true;
    return m;
}

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); 0 when it is not there.
inline long statusKB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

// Gives freed memory back and restarts the peak resident memory from here; returns the resident
// memory now, the base of a later peak.
inline long restartPeakKB() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKB("VmRSS:");
}

} // namespace import_csv
