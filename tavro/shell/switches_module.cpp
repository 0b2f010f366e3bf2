// The switches of the main window that CFILE.DAT keeps.

#include "shell/switches_module.h"

#include "shell/calendar_file_switch.h"
#include "shell/calendar_picture.h"
#include "shell/calendar_switches.h"
#include "shell/feature_context.h"
#include "shell/menu_table.h"
#include "shell/status_clock.h"
#include "shell/tool_tips.h"

#include <QMainWindow>

SwitchesModule::SwitchesModule(FeatureContext& ctx, QLabel* Label8, QLabel* Label20,
                               QObject* parent)
    : QObject(parent), ctx_(ctx) {
    QMainWindow* window = &ctx.window;
    // The tips follow every control that has one; the switch turns them off and on.
    tips_ = new ToolTipTracker(window, window);
    tips_->attach();
    tipsSwitch_ = CalendarFileSwitch::toolTipsOff(ctx.menus.action(MenuItem::offmnu), ctx.store,
                                                  ctx.state.calendarFile(), window);
    connect(tipsSwitch_, &CalendarFileSwitch::switched, tips_,
            [this](bool off) { tips_->setEnabled(!off); });

    QAction* twentyfourhr = ctx.menus.action(MenuItem::twentyfourhr);
    clock_ = new StatusClock(Label8, Label20, twentyfourhr, window);
    clockSwitch_ =
        CalendarFileSwitch::clockFormat(twentyfourhr, ctx.store, ctx.state.calendarFile(), window);
    clockSwitch_->toggleOnClickOf(Label8);
    connect(clockSwitch_, &CalendarFileSwitch::switched, clock_, &StatusClock::tick);

    // A switch that could not be stored says so; the choice stays in effect.
    for (CalendarFileSwitch* sw : {tipsSwitch_, clockSwitch_})
        connect(sw, &CalendarFileSwitch::writeFailed, this,
                [this](const QString& error) { ctx_.status.setText(error); });
}

void SwitchesModule::restore(CalendarPicture& picture) {
    const CalendarSwitches switches = CalendarSwitches::load(ctx_.store, ctx_.state.calendarFile());
    if (!switches.picture.isEmpty())
        picture.restore(switches.picture);
    clockSwitch_->restore(switches.clock24);
    tipsSwitch_->restore(switches.tipsOff);
    clock_->tick();
    clock_->start();
}
