#pragma once

// A main window started in a program folder of its own on a chosen day, and its controls
// by name: what the tests of the window's views share.

#include "books/scrivlet/scrivlet_view.h"
#include "platform/profile_store.h"
#include "shell/calendar_window.h"
#include "testing/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace testing_support {

class MainWindowTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    std::unique_ptr<ClockAt> clock;
    std::unique_ptr<Calendar> window;

    // Starts a new window on that day (at half past nine).
    void start(platform::CivilDate today = platform::CivilDate{1995, 7, 5}) {
        window.reset();
        clock.reset();
        clock = std::make_unique<ClockAt>(platform::CivilDateTime{today, 9, 30, 0});
        state.folders = temp.folders;
        window = std::make_unique<Calendar>(state, store);
        // No real file dialog opens under a test: Open is cancelled, Save As saves here.
        window->editor().setFileDialogs(
            [](QWidget*) { return QString(); },
            [this](QWidget*, const QString&) { return temp.program(QStringLiteral("saved.txt")); });
        window->startUp();
    }

    template <typename T = QWidget> T* control(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template <typename T = QWidget> T* control(const char* name) {
        return control<T>(QString::fromLatin1(name));
    }
    QString text(const char* label) { return control<QLabel>(label)->text(); }
    // Shown in the window: the control and the view it stands in.
    bool shown(const QString& name) { return control(name)->isVisibleTo(window.get()); }
};

} // namespace testing_support
