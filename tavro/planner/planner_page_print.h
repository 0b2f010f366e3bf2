#pragma once

// The printed planner page: the text of the page shown, in the planner's font, under a
// one-line header on every page ("Tavelin", today's long date, "Page # 1 of 2"), in the print
// job frame. The text is printed piece by piece, each piece grown until it is 9 inches high.
// The orientation is left alone and a document left open is not ended.

#include "core/print_frame.h"

#include <QColor>
#include <QString>

namespace planner {

struct PlannerPage {
    QString text; // CR LF lines
    QString fontName = QStringLiteral("Arial");
    double fontSize = 8.25; // points
    QColor colour = Qt::black;
};

// The frame's values for this job.
core::JobFrame plannerPageFrame();

// Prints the page; the header's date is env.today.
core::PrintOutcome PrintPlannerPage(core::PrintEnvironment& env, const PlannerPage& page);

} // namespace planner
