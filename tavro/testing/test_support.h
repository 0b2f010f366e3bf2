#pragma once

// What the tests of the information manager share: a temporary program folder and Windows
// folder, a fixed clock, and a recorder that answers message boxes.

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/message_box.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

struct TempFolders {
    QTemporaryDir root;
    platform::Folders folders;

    TempFolders() {
        QDir(root.path()).mkpath(QStringLiteral("program"));
        QDir(root.path()).mkpath(QStringLiteral("windows"));
        folders.program = root.path() + QStringLiteral("/program");
        folders.windows = root.path() + QStringLiteral("/windows");
    }

    QString program(const QString& name) const { return folders.program + u'/' + name; }
    QString windows(const QString& name) const { return folders.windows + u'/' + name; }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Installs a fixed clock for the life of the object.
struct ClockAt {
    std::shared_ptr<platform::FixedClock> clock;
    explicit ClockAt(platform::CivilDateTime when)
        : clock(std::make_shared<platform::FixedClock>(when)) {
        platform::setClock(clock);
    }
    ~ClockAt() { platform::setClock(nullptr); }
};

// Records every message box and answers it; the answer may be chosen per box.
struct MessageBoxes {
    std::vector<platform::MessageBoxRequest> shown;
    std::function<platform::Answer(const platform::MessageBoxRequest&)> answer;

    MessageBoxes() {
        platform::setMessageBoxResponder([this](const platform::MessageBoxRequest& r) {
            shown.push_back(r);
            if (answer)
                return answer(r);
            return r.buttons == platform::Buttons::YesNo ||
                           r.buttons == platform::Buttons::YesNoCancel
                       ? platform::Answer::Yes
                       : platform::Answer::Ok;
        });
    }
    ~MessageBoxes() { platform::setMessageBoxResponder({}); }
};

} // namespace testing_support
