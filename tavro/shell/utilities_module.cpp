// The main window's small utilities.

#include "shell/utilities_module.h"

#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_view.h"
#include "shell/calculator.h"
#include "shell/context_help.h"
#include "shell/feature_context.h"
#include "shell/help_commands.h"
#include "shell/menu_table.h"
#include "shell/print_setup.h"
#include "shell/run_box.h"
#include "shell/trash_can.h"
#include "shell/utility_commands.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace {

// F1 on a highlighted menu item (or menu title) opens that item's help topic; an item without
// a topic opens the help file's contents. The menus close first, as the help takes over.
class MenuItemHelp : public QObject {
public:
    MenuItemHelp(QMenuBar* bar, const QList<QMenu*>& menus, std::function<void(int)> show,
                 QObject* parent)
        : QObject(parent), show_(std::move(show)) {
        bar->installEventFilter(this);
        for (QMenu* menu : menus)
            menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QAction* item = nullptr;
        if (auto* menu = qobject_cast<QMenu*>(watched))
            item = menu->activeAction();
        else if (auto* bar = qobject_cast<QMenuBar*>(watched))
            item = bar->activeAction();
        if (!item || item->isSeparator())
            return false;
        const int topic = helpContextOf(item);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // After the menus have gone: the help may show a message box.
        QTimer::singleShot(0, this, [this, topic] { show_(topic); });
        return true;
    }

private:
    std::function<void(int)> show_;
};

// The planner page is dragged by its text: a selection dragged from Text1 and dropped on the
// trash can is the page dropped there. Text1 keeps Qt's own text drag, so that the mouse still
// selects text in it; the text stays (the drop copies, never moves), and the question is
// asked once the drag is over.
class PlannerTextDrop : public QObject {
public:
    PlannerTextDrop(QLabel* can, QPlainTextEdit* text, std::function<void()> dropped)
        : QObject(can), text_(text), dropped_(std::move(dropped)) {
        can->setAcceptDrops(true);
        can->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!fromText(drop->source())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop)
            afterTheDrag(drop->source());
        return true;
    }

private:
    // The question waits until the text's drag is over: a drag still running takes the
    // pointer, and the question could not be answered with the mouse.
    void afterTheDrag(QObject* source, int tries = 0) {
        const bool dragging =
            source && !source->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).isEmpty();
        if (dragging && tries < 40) {
            if (tries > 0)
                QDrag::cancel();
            QPointer<QObject> s(source);
            QTimer::singleShot(50, this, [this, s, tries] { afterTheDrag(s, tries + 1); });
            return;
        }
        releaseText();
        dropped_();
    }
    // The button's release went to the drag, not to the text: the text is told of it, or it
    // would take the next mouse move for a new drag.
    void releaseText() {
        if (!text_)
            return;
        QWidget* viewport = text_->viewport();
        const QPointF at = text_->cursorRect().center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
    bool fromText(const QObject* source) const {
        for (const QObject* o = source; o; o = o->parent())
            if (o == text_)
                return true;
        return false;
    }

    QPointer<QPlainTextEdit> text_;
    std::function<void()> dropped_;
};

} // namespace

UtilitiesModule::UtilitiesModule(FeatureContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    commands_ =
        new UtilityCommands(&ctx.window, ctx.store, ctx.state.folders, nullptr, nullptr, this);
    UtilityCommands* u = commands_;
    MenuTree& menus = ctx.menus;
    ToolButtons& buttons = ctx.buttons;

    menus.on(MenuItem::EditCut, u, &UtilityCommands::editCut);
    menus.on(MenuItem::EditCopy, u, &UtilityCommands::editCopy);
    menus.on(MenuItem::EditPaste, u, &UtilityCommands::editPaste);
    menus.on(MenuItem::prints, u, &UtilityCommands::showPrintSetup);
    menus.on(MenuItem::runmnu, u, &UtilityCommands::showRunBox);
    buttons.on(ToolButtonId::TButton31, u, &UtilityCommands::showRunBox);
    menus.on(MenuItem::calcmnu, u, &UtilityCommands::showCalculator);
    buttons.on(ToolButtonId::TButton21, u, &UtilityCommands::showCalculator);
    buttons.on(ToolButtonId::TButton22, u, &UtilityCommands::startControlPanel);
    buttons.on(ToolButtonId::TButton23, u, &UtilityCommands::startFileManager);
    menus.on(MenuItem::helpme, u, &UtilityCommands::helpContents);
    menus.on(MenuItem::HelpHelp, u, &UtilityCommands::helpOnHelp);
    menus.on(MenuItem::search, u, &UtilityCommands::helpSearch);
    menus.on(MenuItem::Context, u, &UtilityCommands::contextHelp);
    buttons.on(ToolButtonId::ToolButton1, u, &UtilityCommands::contextHelp);
    menus.on(MenuItem::abtmnu, u, &UtilityCommands::showAbout);
    buttons.on(ToolButtonId::TButton15, u, &UtilityCommands::showAbout);

    // The controls' help topics for context help: the month calendar's buttons and arrows.
    ctx.planner.calendar()->setProperty(helpContextProperty, 11);
    new MenuItemHelp(
        ctx.window.menuBar(), menus.menus(),
        [&ctx](int topic) {
            if (topic > 0)
                showHelpTopic(&ctx.window, ctx.state.helpFile(), topic);
            else
                showHelpContents(&ctx.window, ctx.state.helpFile());
        },
        this);

    // The trash can and what it deletes in the views.
    PimView& pim = ctx.pim;
    PlannerView& planner = ctx.planner;
    ScrivletView& editor = ctx.editor;
    TrashCanParts parts;
    parts.pimShown = [&pim] { return pim.entryList()->isVisible(); };
    parts.selectedEntry = [&pim] { return pim.selectedEntry(); };
    parts.deleteEntry = bookEntryDeleter(ctx.store, ctx.state, [&pim] { pim.refillList(); });
    parts.documentPath = [&editor] { return editor.documentPath(); };
    parts.emptyUnsavedDocument = [&editor] { editor.emptyUnsavedDocument(); };
    parts.emptyDeletedDocument = [&editor] { editor.emptyDeletedDocument(); };
    parts.plannerShown = [&planner] { return planner.pageText()->isVisible(); };
    parts.clearPlannerPage = [&planner] {
        planner.setPlannerText(QString());
        planner.setPlannerText(QStringLiteral("Events of the Day:"));
    };
    u->setTrashCanParts(std::move(parts));
    trashCan_ = ctx.window.findChild<QLabel*>(QStringLiteral("Image2"));
    new PlannerTextDrop(trashCan_, planner.pageText(),
                        [this] { dropOnTrashCan(ctx_.planner.pageText()); });
}

void UtilitiesModule::dropOnTrashCan(QWidget* source) {
    if (source)
        commands_->dropOnTrashCan(source->objectName());
}
