/*
 * Shows the last picture it was given at its top left corner, or plain black before there is one,
 * and passes mouse events on as signals.
 */
#include "playfield_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PlayfieldView::PlayfieldView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Tells Qt not to erase the background before painting, which avoids flicker; paintEvent
    // therefore has to cover the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayfieldView::setPicture(const QImage& picture) {
    m_picture = picture;
    // Only schedules a repaint, so several pictures set before the next paint event show just the
    // last.
    update();
}

void PlayfieldView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, m_picture);
}

void PlayfieldView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
}

void PlayfieldView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button());
}

void PlayfieldView::mouseMoveEvent(QMouseEvent* event) {
    // Rounds down instead of towards zero, so a pointer just left of the edge at -0.5 reports -1
    // and not 0.
    emit mouseMoved(static_cast<int>(std::floor(event->position().x())));
}
