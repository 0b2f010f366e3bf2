/*
 * Drives ControlDrag with hand-made mouse events and checks what its two handlers are told.
 * DragWindow lays out a draggable list beside two possible targets and records each call as a pair
 * of object names, target first. The events go to the list's viewport throughout, as they do when
 * a pressed button grabs the mouse, while the global position says where the pointer is.
 */
#include "shell/control_drag.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct DragWindow {
    QWidget window;
    QListWidget* list = new QListWidget;
    QPushButton* target = new QPushButton(QStringLiteral("Dialer"));
    QWidget* tab = new QWidget;
    // Built with tab as its parent, so tab has to be declared before it. It gets no object name,
    // which makes targetAt climb to the tab.
    QLabel* caption = new QLabel(QStringLiteral("Planner"), tab);
    std::vector<std::pair<QString, QString>> overs, drops;
    ControlDrag drag{
        [this](QWidget* t, QWidget* s) { overs.emplace_back(t->objectName(), s->objectName()); },
        [this](QWidget* t, QWidget* s) { drops.emplace_back(t->objectName(), s->objectName()); }};

    DragWindow() {
        list->setObjectName(QStringLiteral("List1"));
        list->addItem(QStringLiteral("Smith, John"));
        target->setObjectName(QStringLiteral("TButton3"));
        tab->setObjectName(QStringLiteral("Picture1_0"));
        tab->setMinimumSize(80, 40);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(list);
        row->addWidget(target);
        row->addWidget(tab);
        drag.addSource(list);
        window.show();
        // Lets the event loop run once the window is shown, since targets are found by screen
        // position.
        QTest::qWait(1);
    }

    // Sends a mouse event to the list's viewport as if the pointer were over `over`.
    void send(QEvent::Type type, QWidget* over, Qt::MouseButtons buttons) {
        QWidget* viewport = list->viewport();
        // The drag code looks up its target from this global point, not from the widget that
        // receives the event.
        const QPoint global = over->mapToGlobal(over->rect().center());
        QMouseEvent e(type, viewport->mapFromGlobal(global), global,
                      type == QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
};

TEST(ControlDrag, APlainClickOnlySelects) {
    DragWindow w;
    // With no button held the move sets no source, so the release that follows is passed on as an
    // ordinary one.
    w.send(QEvent::MouseMove, w.list, Qt::NoButton);
    w.send(QEvent::MouseButtonRelease, w.target, Qt::NoButton);
    EXPECT_FALSE(w.drag.dragging());
    EXPECT_TRUE(w.drops.empty());
}

TEST(ControlDrag, MovingWithAButtonHeldDragsTheControlToWhereItIsDropped) {
    DragWindow w;
    // The first move makes List1 both source and last target, so the list is not reported as
    // dragged over itself.
    w.send(QEvent::MouseMove, w.list, Qt::LeftButton);
    EXPECT_TRUE(w.drag.dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    // Over the tab's caption: the tab is the control dragged over, once.
    w.send(QEvent::MouseMove, w.caption, Qt::LeftButton);
    // The target is still Picture1_0, equal to the last one, so the handler is not called again
    // and overs stays at one pair.
    w.send(QEvent::MouseMove, w.caption, Qt::LeftButton);
    ASSERT_EQ(w.overs.size(), 1u);
    EXPECT_EQ(w.overs[0], std::pair(QStringLiteral("Picture1_0"), QStringLiteral("List1")));
    w.send(QEvent::MouseButtonRelease, w.target, Qt::NoButton);
    ASSERT_EQ(w.drops.size(), 1u);
    EXPECT_EQ(w.drops[0], std::pair(QStringLiteral("TButton3"), QStringLiteral("List1")));
    EXPECT_FALSE(w.drag.dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ControlDrag, ACancelledDragDropsNothing) {
    DragWindow w;
    w.send(QEvent::MouseMove, w.list, Qt::LeftButton);
    w.drag.cancel();
    // The source is already cleared, so this release counts as a plain one.
    w.send(QEvent::MouseButtonRelease, w.target, Qt::NoButton);
    EXPECT_TRUE(w.drops.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
