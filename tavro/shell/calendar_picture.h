#pragma once

// The calendar picture `Picture5`: a click chooses a picture file, which is shown and stored
// as [Picture] Picture in CFILE.DAT. A file that is not a picture, or has gone, changes
// nothing and stores nothing.

#include "platform/result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace platform {
class ProfileStore;
}

class CalendarPicture : public QObject {
    Q_OBJECT
public:
    // Asks for a picture file, starting at the last name chosen; "" when cancelled.
    using Chooser = std::function<QString(QWidget* parent, const QString& lastName)>;

    CalendarPicture(QLabel* Picture5, platform::ProfileStore& store, QString calendarFile,
                    QObject* parent = nullptr);

    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    // The click: asks for a file and applies it. As the dialog keeps the last chosen name, a
    // cancel after an earlier choice applies that one again.
    void choose();
    // Shows the picture and stores its path. Fails, changing nothing, when the file is not
    // a picture (or has gone) or its path cannot be stored; the picture stays shown when only
    // the write failed.
    platform::Status apply(const QString& fileName);
    // Start-up: shows the stored picture when it loads; stores nothing.
    bool restore(const QString& fileName);

    // The value to write so that the profile reader gives `path` back: in quotes when the
    // reader would take blanks or quotes off its ends; nothing when it cannot be stored (a
    // line break).
    static std::optional<QString> storedForm(const QString& path);

    // The dialog the click shows.
    static QString askForPicture(QWidget* parent, const QString& lastName);

signals:
    // The picture was shown but its path could not be written.
    void writeFailed(const QString& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> Picture5;
    platform::ProfileStore& store_;
    QString file_;
    QString lastName_;
    Chooser chooser_ = askForPicture;
};
