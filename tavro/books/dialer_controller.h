#pragma once

// The Dialer view of the main window: the keypad, the dial buttons and the call log.

#include <QObject>

struct WindowContext;

class DialerController : public QObject {
    Q_OBJECT
public:
    explicit DialerController(WindowContext& context, QObject* parent = nullptr);

private:
    WindowContext& context_;
};
