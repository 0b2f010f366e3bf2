#pragma once

// The About box `frmAbout`: the product title and icon, the user, and a page of figures about
// the computer at the moment of opening. It opens without being modal, with a short growing
// effect, and "&OK" (`cmdOkay`) closes and deletes it.
//
// What the old resource lines become here: "System:" is the share of memory still available,
// "User:" the share of swap space still free ("No swap" without any), "GDI:" has no
// counterpart and shows "n/a". "Windows version:" shows the system's name, "DOS version:" the
// kernel's name and version, "Processor:" the processor's model name.

#include "platform/system_info.h"

#include <QDialog>
#include <QString>

class QAbstractAnimation;
class QLabel;

// A number formatted "###,###,##0", right-aligned in an 11-character field; a longer number
// is shown whole.
QString FormatThousands(qint64 number);

// A share in percent as the resource lines show it: " 42%".
QString resourcePercent(std::optional<qint64> free, std::optional<qint64> total);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // `windowsFolder` is the folder with the program's settings files; `currentFolder` the
    // program's working folder.
    AboutBox(const platform::SystemInfo& info, const QString& windowsFolder,
             const QString& currentFolder, QWidget* parent = nullptr);

    // The text of a label by its name ("lblStatus_0", "lblUserId").
    QString labelText(const QString& name) const;

    // The blue label's line.
    static QString fixedLine();

private:
    QLabel* label(const QString& name, const QString& text, const QRect& geometry, QWidget* parent);
};

// Moves the window to the middle of its screen.
void CenterForm(QWidget* window);
// Shows the window growing from its middle to its full size over `milliseconds`. Returns the
// running animation (it deletes itself when done), or nullptr when there is nothing to grow.
QAbstractAnimation* ExplodeWindow(QWidget* window, int milliseconds = 250);

// Opens a new About box with the figures of this moment and plays the opening effect.
AboutBox* ShowAboutBox(QWidget* parent, const platform::SystemInfoSource& source,
                       const QString& windowsFolder);
