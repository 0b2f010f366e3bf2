#pragma once

// The help call: opens the help file with the desktop's program for it (xdg-open, through the
// launcher) when the file exists, and otherwise says plainly what is missing: the file, or a
// program to open it. Tests install a handler that records the calls.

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

// The program that opens the help file.
inline constexpr const char* helpOpener = "xdg-open";

void showHelp(QWidget* parent, const QString& file, HelpCommand command, int context = 0);
void setHelpHandler(HelpHandler handler);

// What the user is told when the help file is missing, or when no program can open it.
QString helpFileMissingText(const QString& file);
QString helpProgramMissingText(const QString& file);

} // namespace platform
