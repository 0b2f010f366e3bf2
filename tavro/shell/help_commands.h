#pragma once

// The Help menu: "&Contents" (`helpme`), "&Help on Help" (`HelpHelp`) and "&Search..."
// (`search`). There is no viewer for the old help format: the help file is opened with the
// desktop's program for it, and when there is none the user is told so plainly.

#include <QString>

class QWidget;

// "&Contents": the help file at its contents.
void showHelpContents(QWidget* parent, const QString& helpFile);
// "&Help on Help": help on the help program itself, which this desktop does not have.
void showHelpOnHelp(QWidget* parent);
// "&Search...": the help file's search (the file itself, where no search can be opened).
void showHelpSearch(QWidget* parent, const QString& helpFile);
// A control's help topic, from context-sensitive help.
void showHelpTopic(QWidget* parent, const QString& helpFile, int context);

// The text "&Help on Help" shows.
QString helpOnHelpText();
