/*
 * Deletes what is dropped on the trash can and plays a short animation afterwards.
 * TrashCan::drop() picks the cases to try from the name of the dragged control; each case checks
 * that it applies, asks the user and works through the functions in `parts_`. When something was
 * deleted, the animation starts: a repeating timer polls the clock, and each change of frame goes
 * out as a signal that bindTrashCanPictures() turns into shown and hidden labels.
 */
#include "shell/trash_can.h"

#include "books/entries/letter_file.h"
#include "core/controls.h"
#include "platform/message_box.h"
#include "platform/vb_strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>

TrashCanAnimation::TrashCanAnimation(QObject* parent) : QObject(parent) {
    setTimers(systemTimers());
}

// Takes the clock and the timer from one source, so that a test moves both together. `timers` is
// kept by reference and must outlive its use here. The new timer is not started, so call this
// between runs; it also replaces a clock given to setClock().
void TrashCanAnimation::setTimers(TimerSource& timers) {
    now_ = [&timers] { return timers.steadyMilliseconds(); };
    timer_ = timers.makeTimer(TimerKind::Repeating, [this] { poll(); });
    timer_->setInterval(50);
}

void TrashCanAnimation::setClock(std::function<qint64()> now) {
    now_ = std::move(now);
}

// A start during a run begins it anew: the time counts from now, and a later frame goes back to
// Image5.
void TrashCanAnimation::start() {
    started_ = now_();
    show(Frame::Image5);
    timer_->start();
}

// Picks the frame by the time elapsed, not by counting polls, so a late event loop does not
// lengthen the animation; it may skip Image6 altogether. With polls 50 ms apart, a change normally
// comes up to 50 ms late.
void TrashCanAnimation::poll() {
    if (frame_ == Frame::Rest)
        return;
    const qint64 elapsed = now_() - started_;
    // The end is tested first because such a time also passes the Image5 limit below. A negative
    // time means the clock went back; ending the run keeps the can from showing Image5 until the
    // clock catches up.
    if (elapsed >= image5Milliseconds + image6Milliseconds || elapsed < 0) {
        timer_->stop();
        show(Frame::Rest);
    } else if (elapsed >= image5Milliseconds) {
        show(Frame::Image6);
    }
}

void TrashCanAnimation::show(Frame frame) {
    if (frame == frame_)
        return;
    // Stored before the signal, so a slot that calls back into the animation meets the new frame.
    frame_ = frame;
    emit frameChanged(frame);
}

namespace {
// Gives the window's own label of this name if there is one, unchanged; otherwise makes a hidden
// one on the can. A second binding thus finds the labels of the first.
QLabel* overlay(QLabel* Image2, const char* name, const char* iconName, const QString& fallback) {
    QWidget* window = Image2->window();
    if (auto* existing = window->findChild<QLabel*>(QString::fromLatin1(name)))
        return existing;
    auto* label = named<QLabel>(name, QString(), Image2);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    // A theme without this icon gives a null pixmap, and the label then shows the `fallback` sign.
    const QPixmap picture = QIcon::fromTheme(QString::fromLatin1(iconName)).pixmap(16, 16);
    if (picture.isNull())
        label->setText(fallback);
    else
        label->setPixmap(picture);
    label->hide();
    return label;
}
} // namespace

void bindTrashCanPictures(TrashCanAnimation& animation, QLabel* Image2) {
    if (!Image2)
        return;
    // Labels found elsewhere in the window can be deleted apart from the can, so the slot holds
    // guarded pointers and checks them on each frame.
    QPointer<QLabel> can(Image2);
    QPointer<QLabel> full = overlay(Image2, "Image5", "user-trash-full", QStringLiteral("\u2716"));
    QPointer<QLabel> flat = overlay(Image2, "Image6", "edit-delete", QStringLiteral("\u2715"));
    QObject::connect(&animation, &TrashCanAnimation::frameChanged, Image2,
                     [can, full, flat](TrashCanAnimation::Frame frame) {
                         if (!can || !full || !flat)
                             return;
                         // No layout sizes a label lying on the can, so it is fitted to the can's
                         // present size at each frame. Labels placed elsewhere keep their
                         // geometry.
                         for (QLabel* picture : {full.data(), flat.data()})
                             if (picture->parentWidget() == can)
                                 picture->setGeometry(can->rect());
                         full->setVisible(frame == TrashCanAnimation::Frame::Image5);
                         flat->setVisible(frame == TrashCanAnimation::Frame::Image6);
                         // Hiding the can would hide its children too, so it gives way only to
                         // pictures that lie outside it.
                         if (full->parentWidget() != can) // pictures of their own, side by side
                             can->setVisible(frame == TrashCanAnimation::Frame::Rest);
                         if (flat->isVisible())
                             flat->raise();
                     });
}

TrashCan::TrashCan(TrashCanParts parts, QWidget* dialogParent, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), dialogParent_(dialogParent) {}

// Any answer but Yes counts as a refusal.
bool TrashCan::ask(const QString& question, const QString& title) const {
    return platform::messageBox(question, platform::Buttons::YesNo, platform::Icon::Question, title,
                                dialogParent_) == platform::Answer::Yes;
}

bool TrashCan::drop(const QString& source) {
    bool deleted = false;
    // The three cases in this order; the view shown decides which of them a handle means.
    if (source == QStringLiteral("List1") || source == QStringLiteral("Image4"))
        deleted = dropEntry() || deleted;
    if (source == QStringLiteral("Image7"))
        deleted = dropDocument() || deleted;
    // Image4 belongs to this case and to the first; the view shown settles which one acts. The
    // call stands to the left of `||` so that it runs whatever the earlier cases returned.
    if (source == QStringLiteral("Text1") || source == QStringLiteral("Image4"))
        deleted = dropPlannerPage() || deleted;
    // A refusal or a failed deletion leaves `deleted` false, and the can stays at rest.
    if (deleted)
        animation_.start();
    return deleted;
}

bool TrashCan::dropEntry() {
    if (!parts_.pimShown || !parts_.pimShown() || !parts_.selectedEntry || !parts_.deleteEntry)
        return false;
    // Read once, before the question: the entry deleted is the one selected at the drop, even if
    // the selection changes while the user answers.
    const QString name = parts_.selectedEntry();
    if (name.isEmpty())
        return false;
    if (!ask(QStringLiteral("Are you sure that you want to delete this record?"),
             QStringLiteral("Confirmation:")))
        return false;
    const platform::Status status = parts_.deleteEntry(name);
    if (!status) {
        platform::messageBox(status.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QString(), dialogParent_);
        return false;
    }
    return true;
}

bool TrashCan::dropDocument() {
    const QString path = parts_.documentPath ? parts_.documentPath() : QString();
    const QString name = path.isEmpty() ? QStringLiteral("Scrivlet's contents") : path;
    if (!ask(QStringLiteral("Are you sure that you want to delete ") + platform::Trim(name) + u'?',
             QStringLiteral("Confirmation:")))
        return false;
    // An empty path stands for a document without a file, so there is only the editor's text to
    // clear.
    if (path.isEmpty()) {
        if (parts_.emptyUnsavedDocument)
            parts_.emptyUnsavedDocument();
        return true;
    }
    const platform::Status status = deleteDocumentFile(path);
    if (!status) {
        // The editor keeps the text: nothing is lost when the file stays.
        platform::messageBox(status.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QString(), dialogParent_);
        return false;
    }
    if (parts_.emptyDeletedDocument)
        parts_.emptyDeletedDocument();
    return true;
}

bool TrashCan::dropPlannerPage() {
    if (!parts_.plannerShown || !parts_.plannerShown() || !parts_.clearPlannerPage)
        return false;
    if (!ask(QStringLiteral("Clear this Calendar record?"), QStringLiteral("Clear?")))
        return false;
    // Reports no status, so a Yes counts as a deletion and starts the animation.
    parts_.clearPlannerPage();
    return true;
}

platform::Status deleteDocumentFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone. The second test lets
    // such a link through, so that it can still be deleted.
    if (!info.exists() && !info.isSymLink())
        return platform::Status::failure(
            QStringLiteral("%1 could not be deleted: the file does not exist.").arg(shown));
    // isDir() follows links as well, so a link to a folder is refused like the folder itself.
    if (info.isDir())
        return platform::Status::failure(
            QStringLiteral("%1 could not be deleted: it is a folder.").arg(shown));
    QFile file(path);
    // Both texts go into one arg() call, so a "%2" within the file's name is not taken for the
    // place of the error text.
    if (!file.remove())
        return platform::Status::failure(
            QStringLiteral("%1 could not be deleted: %2.").arg(shown, file.errorString()));
    return {};
}

// The function returned keeps `store` and `state` by reference, so both must outlive it;
// `refillList` moves into it and may be empty.
std::function<platform::Status(const QString&)> bookEntryDeleter(platform::ProfileStore& store,
                                                                 const AppState& state,
                                                                 std::function<void()> refillList) {
    return [&store, &state, refill = std::move(refillList)](const QString& name) {
        const platform::Status deleted = books::DeleteEntry(store, state, name);
        if (!deleted)
            return deleted;
        // Runs only after a successful deletion, so a failure leaves the list as it was.
        if (refill)
            refill();
        return platform::Status();
    };
}
