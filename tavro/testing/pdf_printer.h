#pragma once

// A real printer that has no system printer to go to, so that every document becomes a PDF
// file in the folder given: the tests read those files back.

#include "platform/qt_printer.h"

#include <QString>
#include <QStringList>

namespace testing_support {

inline platform::QtPrinter::Sources pdfOnlySources(const QString& folder) {
    platform::QtPrinter::Sources s;
    s.windowsDevice = [] { return QString(); };
    s.installedPrinters = [] { return QStringList(); };
    s.systemDefault = [] { return QString(); };
    s.pdfFolder = folder;
    return s;
}

} // namespace testing_support
