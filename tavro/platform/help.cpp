#include "platform/help.h"

#include "platform/file_lookup.h"
#include "platform/message_box.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {
HelpHandler& handler() {
    static HelpHandler h;
    return h;
}
} // namespace

void showHelp(QWidget* parent, const QString& file, HelpCommand command, int context) {
    if (handler()) {
        handler()(HelpRequest{file, command, context});
        return;
    }
    const QString found = resolvePath(file);
    if (!QFileInfo(found).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(found))) {
        messageBox(QStringLiteral("The help file %1 is not available on this computer.")
                       .arg(QFileInfo(file).fileName()),
                   Buttons::Ok, Icon::Information, QString(), parent);
    }
}

void setHelpHandler(HelpHandler h) {
    handler() = std::move(h);
}

} // namespace platform
