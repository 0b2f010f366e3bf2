#pragma once

// The trash can `Image2`: the selected address-book entry, the Scrivlet document or the
// planner page is dropped on it to be deleted. Each deletion is confirmed by a question and
// followed by a short animation (`Image5`, then `Image6`, in place of the can).
//
// The trash can knows the views only through the functions in TrashCanParts, which the main
// window fills in; the deletions themselves are done by those functions.

#include "platform/result.h"
#include "shell/timer_source.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;
struct AppState;

namespace platform {
class ProfileStore;
}

// The animation after a deletion: `Image5` for a second and a half, then `Image6` for half a
// second, then the can at rest. It waits by a steady elapsed time while the message loop runs
// on; starting it again while it runs begins it anew.
class TrashCanAnimation : public QObject {
    Q_OBJECT
public:
    enum class Frame { Rest, Image5, Image6 };
    static constexpr qint64 image5Milliseconds = 1500;
    static constexpr qint64 image6Milliseconds = 500;

    explicit TrashCanAnimation(QObject* parent = nullptr);

    // Replaces the elapsed-time source (tests): milliseconds since any fixed point.
    void setClock(std::function<qint64()> now);
    // Takes the timer and the steady clock from `timers` (tests step them by hand); call it
    // while the animation rests.
    void setTimers(TimerSource& timers);

    void start();
    // Shows the frame that the elapsed time calls for; the timer calls it, and tests may.
    void poll();

    Frame frame() const { return frame_; }
    bool running() const { return frame_ != Frame::Rest; }

signals:
    void frameChanged(TrashCanAnimation::Frame frame);

private:
    void show(Frame frame);

    std::function<qint64()> now_;
    std::unique_ptr<Timer> timer_;
    qint64 started_ = 0;
    Frame frame_ = Frame::Rest;
};

// Shows the animation's frames on the main window's trash can: `Image5` and `Image6` are made
// over `Image2` (hidden while the can rests) unless the window already has them.
void bindTrashCanPictures(TrashCanAnimation& animation, QLabel* Image2);

struct TrashCanParts {
    // The entry: the P.I.M. view is shown, the selected entry's display name (empty when none).
    std::function<bool()> pimShown;
    std::function<QString()> selectedEntry;
    // Deletes the entry and refills the entry list; a failure keeps the entry and says why.
    std::function<platform::Status(const QString& name)> deleteEntry;

    // The document: its path (empty for a new, unsaved one).
    std::function<QString()> documentPath;
    // Empties the editor of a document that has no file, and marks it unchanged.
    std::function<void()> emptyUnsavedDocument;
    // Empties the editor after its file was deleted: its title becomes "Scrivlet"; it stays
    // marked changed and keeps the deleted file's path.
    std::function<void()> emptyDeletedDocument;

    // The planner page: the Planner view is shown; clearing stores the emptied page.
    std::function<bool()> plannerShown;
    std::function<void()> clearPlannerPage;
};

class TrashCan : public QObject {
    Q_OBJECT
public:
    TrashCan(TrashCanParts parts, QWidget* dialogParent, QObject* parent = nullptr);

    // The control of this name was dropped on the can: the entry list `List1` and the view
    // handle `Image4` (entry or planner page, by the view shown), the editor handle `Image7`
    // (document) and the planner text `Text1`. True when something was deleted. Drops of
    // other controls are ignored.
    bool drop(const QString& sourceName);

    TrashCanAnimation& animation() { return animation_; }

private:
    bool ask(const QString& question, const QString& title) const;
    bool dropEntry();
    bool dropDocument();
    bool dropPlannerPage();

    TrashCanParts parts_;
    QPointer<QWidget> dialogParent_;
    TrashCanAnimation animation_;
};

// Deletes a document's file from the disk (it is not moved to the desktop's trash: the
// question says it is deleted). A file that is missing or cannot be removed is a failure.
platform::Status deleteDocumentFile(const QString& path);

// The entry deletion of the address books: DeleteEntry on the current letter file, then
// `refillList` (empty the list and the entry detail, list the letter file again).
std::function<platform::Status(const QString&)> bookEntryDeleter(platform::ProfileStore& store,
                                                                 const AppState& state,
                                                                 std::function<void()> refillList);
