// The visible playfield `imgSpace`: shows the picture it is given and reports the mouse.
#pragma once

#include <QImage>
#include <QWidget>

class PlayfieldView : public QWidget {
    Q_OBJECT
public:
    explicit PlayfieldView(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

signals:
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);
    void mouseMoved(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
