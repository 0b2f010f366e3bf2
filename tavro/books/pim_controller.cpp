#include "books/pim_controller.h"

#include "shell/window_context.h"

#include <QListWidget>

PimController::PimController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void PimController::clickRolodexLetter(int position) {
    Q_UNUSED(position);
    if (auto* list = context_.control<QListWidget>(QStringLiteral("List1")))
        list->clear();
}
