#include "platform/help.h"

#include "platform/file_lookup.h"
#include "platform/launcher.h"
#include "platform/message_box.h"

#include <QFileInfo>

namespace platform {

namespace {
HelpHandler& handler() {
    static HelpHandler h;
    return h;
}
} // namespace

QString helpFileMissingText(const QString& file) {
    return QStringLiteral("The help file %1 is not available on this computer.")
        .arg(QFileInfo(file).fileName());
}

QString helpProgramMissingText(const QString& file) {
    return QStringLiteral("The help file %1 is on this computer, but there is no program to "
                          "open it: %2 is missing or cannot be started.")
        .arg(QFileInfo(file).fileName(), QString::fromLatin1(helpOpener));
}

void showHelp(QWidget* parent, const QString& file, HelpCommand command, int context) {
    if (handler()) {
        handler()(HelpRequest{file, command, context});
        return;
    }
    const QString found = resolvePath(file);
    if (!QFileInfo(found).isFile()) {
        messageBox(helpFileMissingText(file), Buttons::Ok, Icon::Information, QString(), parent);
        return;
    }
    // The desktop's program for the file; there is no viewer of the old help format that
    // could be told the topic, so every command opens the file itself.
    Launcher& programs = launcher();
    const QString opener = programs.findProgram(QString::fromLatin1(helpOpener));
    if (opener.isEmpty() || !programs.start(opener, {found}))
        messageBox(helpProgramMissingText(file), Buttons::Ok, Icon::Information, QString(), parent);
}

void setHelpHandler(HelpHandler h) {
    handler() = std::move(h);
}

} // namespace platform
