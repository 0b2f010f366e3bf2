/*
 * Turns the help menu's requests into platform calls: contents, search and topic open the given
 * help file in different modes, while help on help only shows a message box.
 */
#include "shell/help_commands.h"

#include "platform/help.h"
#include "platform/message_box.h"

void showHelpContents(QWidget* parent, const QString& helpFile) {
    platform::showHelp(parent, helpFile, platform::HelpCommand::Contents);
}

QString helpOnHelpText() {
    return QStringLiteral("Help on Help needs the Windows help program, which is not "
                          "available on this computer.");
}

void showHelpOnHelp(QWidget* parent) {
    platform::messageBox(helpOnHelpText(), platform::Buttons::Ok, platform::Icon::Information,
                         QString(), parent);
}

// No search word is passed on, only the file and the mode.
void showHelpSearch(QWidget* parent, const QString& helpFile) {
    platform::showHelp(parent, helpFile, platform::HelpCommand::PartialKey);
}

// `context` is handed over unchanged to select the topic.
void showHelpTopic(QWidget* parent, const QString& helpFile, int context) {
    platform::showHelp(parent, helpFile, platform::HelpCommand::Context, context);
}
