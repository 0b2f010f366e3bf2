#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

TEST(MessageBox, ResponderSeesTheBoxAndAnswersIt) {
    std::vector<MessageBoxRequest> shown;
    setMessageBoxResponder([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return Answer::No;
    });
    EXPECT_EQ(messageBox(QStringLiteral("Sure?"), Buttons::YesNo, Icon::Question,
                         QStringLiteral("Confirmation:")),
              Answer::No);
    messageBox(QStringLiteral("Done."));
    setMessageBoxResponder({});

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Confirmation:"));
    EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[0].icon, Icon::Question);
    // No title given: the program's title.
    EXPECT_EQ(shown[1].title, QStringLiteral("Tavelin"));
    EXPECT_EQ(shown[1].buttons, Buttons::Ok);
}

namespace {

// A window that deletes itself on close and asks something from one of its own functions.
struct AskingWindow : QWidget {
    AskingWindow() { setAttribute(Qt::WA_DeleteOnClose); }
    Answer answer = Answer::Cancel;
    bool after = false; // the function went on after the box, on a live, open window
    void ask() {
        answer =
            messageBox(QStringLiteral("Really?"), Buttons::YesNo, Icon::Question, QString(), this);
        after = isVisible(); // still open: the close waits for the box
    }
};

// What the box's own event loop does with a deletion posted while it runs.
void runPendingDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The window is closed while its box is open (as a screen reader can press its close box):
// it stays alive until the box has returned, then closes and goes.
TEST(MessageBox, NoWindowIsClosedUnderItsOpenBox) {
    QPointer<AskingWindow> window = new AskingWindow;
    window->show();
    bool aliveInTheBox = false, shownInTheBox = false;
    setMessageBoxResponder([&](const MessageBoxRequest&) {
        window->close();
        runPendingDeletions();
        aliveInTheBox = !window.isNull();
        shownInTheBox = window && window->isVisible();
        return Answer::Yes;
    });
    window->ask();
    setMessageBoxResponder({});
    EXPECT_TRUE(aliveInTheBox);
    EXPECT_TRUE(shownInTheBox);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->answer, Answer::Yes);
    EXPECT_TRUE(window->after);
    // Then the close asked for takes place.
    QCoreApplication::processEvents();
    runPendingDeletions();
    EXPECT_TRUE(window.isNull());
}

// The same with a real box: the close comes from inside the box's event loop.
TEST(MessageBox, ARealBoxOutlivesTheCloseOfItsWindow) {
    QPointer<AskingWindow> window = new AskingWindow;
    window->show();
    bool aliveInTheBox = false;
    int tries = 0;
    std::function<void()> closeThenAnswer = [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        if (!box) {
            if (++tries < 100)
                QTimer::singleShot(0, closeThenAnswer);
            return;
        }
        window->close();
        runPendingDeletions();
        aliveInTheBox = !window.isNull();
        // The box itself still closes by its close box: "No".
        box->close();
    };
    QTimer::singleShot(0, closeThenAnswer);
    window->ask();
    EXPECT_TRUE(aliveInTheBox);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->answer, Answer::No);
    QCoreApplication::processEvents();
    runPendingDeletions();
    EXPECT_TRUE(window.isNull());
}

// A dialog a window runs from its own function holds the same way, and closes itself as usual.
TEST(CloseHold, ADialogRunUnderAHoldClosesButNotTheWindowBehindIt) {
    QPointer<AskingWindow> window = new AskingWindow;
    window->show();
    QPointer<QDialog> dialog = new QDialog(window); // goes with the window
    bool aliveInTheDialog = false;
    QTimer::singleShot(0, [&] {
        window->close();
        runPendingDeletions();
        aliveInTheDialog = !window.isNull();
        dialog->close();
    });
    {
        const CloseHold hold;
        dialog->exec();
    }
    EXPECT_TRUE(aliveInTheDialog);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(window.isNull());
    QCoreApplication::processEvents();
    runPendingDeletions();
    EXPECT_TRUE(window.isNull());
}

// Closing with no box open is as before: at once.
TEST(MessageBox, WithoutABoxAWindowClosesAtOnce) {
    QPointer<AskingWindow> window = new AskingWindow;
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    runPendingDeletions();
    EXPECT_TRUE(window.isNull());
}
