#pragma once

// Reading a PDF back as text with pdftotext (poppler-utils), for the tests that print real
// PDF files.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

namespace testing_support {

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of the PDF, its pages separated by form feeds; nothing when pdftotext is missing or
// fails.
inline std::optional<QString> pdfText(const QString& path, bool layout = true) {
    if (!havePdfToText())
        return std::nullopt;
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

#define SKIP_WITHOUT_PDFTOTEXT()                                                                   \
    if (!testing_support::havePdfToText())                                                         \
    GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh installs poppler-utils)"

} // namespace testing_support
