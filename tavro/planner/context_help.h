#pragma once

// Context help of a window: its help button turns on help mode, and the next control the
// user clicks opens the help file at that control's topic; F1 opens the topic of the control
// with the focus. A control's topic is the nearest one set on it or on a control around it.

#include <QObject>
#include <QString>

class QWidget;

namespace planner {

class ContextHelp : public QObject {
    Q_OBJECT
public:
    ContextHelp(QWidget* window, QString helpFile);
    ~ContextHelp() override; // a window closed in help mode leaves no help pointer behind

    static void setContext(QWidget* control, int context);
    static int contextOf(const QWidget* control);

    // Help mode: the next click in the window asks for help instead of pressing a control.
    void start();
    bool active() const { return active_; }
    // Opens the help file at the topic of `control`.
    void showFor(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();

    QWidget* window_;
    QString helpFile_;
    bool active_ = false;
};

} // namespace planner
