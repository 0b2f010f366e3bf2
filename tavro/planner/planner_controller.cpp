#include "planner/planner_controller.h"

#include "platform/civil_date.h"
#include "platform/clock.h"
#include "platform/vb_strings.h"
#include "shell/window_context.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

PlannerController::PlannerController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void PlannerController::loadTodaysPage() {
    if (auto* text = context_.control<QPlainTextEdit>(QStringLiteral("Text1")))
        text->setPlainText(QStringLiteral("Today's Events:"));
}

void PlannerController::SetCalendarMonth() {
    const platform::CivilDate today = platform::clock().today();
    if (auto* month = context_.control<QLabel>(QStringLiteral("Mnth")))
        month->setText(QString::number(today.month));
}

void PlannerController::FillMonthGrid() {
    const int year = int(platform::Val(context_.control<QLabel>(QStringLiteral("Yr"))->text()));
    const int month = int(platform::Val(context_.control<QLabel>(QStringLiteral("Mnth"))->text()));
    const int first = platform::CivilDate{year, month, 1}.weekday();
    const int length = platform::daysInMonth(year, month);
    for (int i = 0; i < 42; ++i) {
        auto* button = context_.control<QPushButton>(QStringLiteral("DAYs_%1").arg(i));
        if (!button)
            continue;
        const int day = i - (first - 1) + 1;
        const bool inMonth = day >= 1 && day <= length;
        button->setText(inMonth ? QString::number(day) : QString());
        button->setEnabled(inMonth);
    }
}

void PlannerController::showEventsForToday() {}
