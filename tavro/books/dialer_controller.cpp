#include "books/dialer_controller.h"

#include "shell/window_context.h"

DialerController::DialerController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {}
