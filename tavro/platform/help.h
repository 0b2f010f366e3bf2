#pragma once

// The help call: opens the help file at a topic when the file exists, and says plainly that
// it does not otherwise. Tests install a handler that records the calls.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

enum class HelpCommand { Context, Contents, HelpOnHelp, PartialKey };

struct HelpRequest {
    QString file;
    HelpCommand command = HelpCommand::Contents;
    int context = 0;
};

using HelpHandler = std::function<void(const HelpRequest&)>;

void showHelp(QWidget* parent, const QString& file, HelpCommand command, int context = 0);
void setHelpHandler(HelpHandler handler);

} // namespace platform
