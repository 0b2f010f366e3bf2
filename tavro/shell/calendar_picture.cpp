/*
 * Takes a picture from a file name to the label and the profile store. A left click enters through
 * eventFilter, which calls choose; that asks chooser_ for a name, keeps it in lastName_ and passes
 * it to apply. apply checks that the path can be stored, decodes the file, shows it and writes the
 * path, in that order, so a bad path or file leaves label and store as they were. restore decodes
 * and shows without writing.
 */
#include "shell/calendar_picture.h"

#include "platform/profile_store.h"

#include <QEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// What the profile reader gives back for a stored value: blanks and tabs trimmed at both
// ends, then one pair of matching quotes taken off.
QString readBack(const QString& value) {
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = value.size();
    while (begin < end && isBlank(value[begin]))
        ++begin;
    while (end > begin && isBlank(value[end - 1]))
        --end;
    const QStringView v = QStringView(value).mid(begin, end - begin);
    // The size test keeps a lone quote from matching itself as both ends, which would ask mid()
    // for a length of -1.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2).toString();
    return v.toString();
}

} // namespace

CalendarPicture::CalendarPicture(QLabel* picture, platform::ProfileStore& store,
                                 QString calendarFile, QObject* parent)
    : QObject(parent), Picture5(picture), store_(store), file_(std::move(calendarFile)) {
    picture->installEventFilter(this);
}

std::optional<QString> CalendarPicture::storedForm(const QString& path) {
    if (path.contains(u'\r') || path.contains(u'\n'))
        return std::nullopt;
    // The round trip decides: C:\a b.bmp reads back unchanged and is stored bare, while a name
    // ending in a blank would lose it and so needs quotes.
    if (readBack(path) == path)
        return path;
    // The reader takes off one pair only, so quotes that belong to the path survive inside the
    // added ones.
    return u'"' + path + u'"';
}

QString CalendarPicture::askForPicture(QWidget* parent, const QString& lastName) {
    QFileDialog dialog(parent, QStringLiteral("Choose a Calendar Picture:"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (!lastName.isEmpty())
        dialog.selectFile(lastName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void CalendarPicture::choose() {
    // Picture5 is a QPointer and turns null when the label is destroyed, so the dialog then has no
    // parent.
    const QString chosen = chooser_(Picture5 ? Picture5->window() : nullptr, lastName_);
    if (!chosen.isEmpty())
        lastName_ = chosen;
    if (lastName_.isEmpty())
        return;
    // Failures are silent here, as the click always was; apply() says why for other callers.
    (void)apply(lastName_);
}

platform::Status CalendarPicture::apply(const QString& fileName) {
    const std::optional<QString> stored = storedForm(fileName);
    if (!stored)
        return platform::Status::failure(
            QStringLiteral("The picture's path has a line break and cannot be stored."));
    QImageReader reader(fileName);
    // The whole image is decoded before the label is touched; errorString() below describes this
    // read.
    const QImage image = reader.read();
    if (image.isNull())
        return platform::Status::failure(
            QStringLiteral("%1 is not a picture: %2").arg(fileName, reader.errorString()));
    if (Picture5)
        Picture5->setPixmap(QPixmap::fromImage(image));
    if (!store_.writeString(file_, QStringLiteral("Picture"), QStringLiteral("Picture"), *stored)) {
        emit writeFailed(store_.lastError());
        return platform::Status::failure(store_.lastError());
    }
    return {};
}

bool CalendarPicture::restore(const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    QImage image;
    if (!image.load(fileName))
        return false;
    if (Picture5)
        Picture5->setPixmap(QPixmap::fromImage(image));
    return true;
}

bool CalendarPicture::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the label's own destruction sends events here too, and it is no
    // QLabel any more by then.
    if (event->type() == QEvent::MouseButtonRelease && watched == Picture5.data() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        choose();
    // False lets the label and any other filters still receive the release.
    return false;
}
