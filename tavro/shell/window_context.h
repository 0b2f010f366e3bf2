#pragma once

// What a part of the main window needs to reach the rest of it: the window whose controls it
// drives (found by their names), the shared state, the profile store, the view switch and the
// status line.

#include "shell/app_state.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class ProfileStore;
}

struct WindowContext {
    QWidget* window = nullptr;
    AppState& state;
    platform::ProfileStore& store;
    std::function<void(int)> showView;
    std::function<void(const QString&)> setStatus;

    // The control of that name in the main window, or nullptr.
    template <typename T = QWidget> T* control(const QString& name) const {
        return window->findChild<T*>(name);
    }
};
