#pragma once

// Context-sensitive help `ContextHelp1`: once its help mode is on, the pointer becomes a help
// pointer and the next control the user clicks is not operated but reported with its help
// topic number. A control's number is its "HelpContextID" property (or that of the nearest
// enclosing control that has one; 0 when none has). Escape leaves the mode without a report.

#include <QObject>

#include <functional>

class QWidget;

// The property that holds a control's help topic number.
inline constexpr const char* helpContextProperty = "HelpContextID";

class ContextHelp : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(QWidget* control, int helpContext)>;

    // Watches clicks on `window` and every control in it.
    ContextHelp(QWidget* window, Report report, QObject* parent = nullptr);
    ~ContextHelp() override;

    void setHelpMode(bool on);
    bool helpMode() const { return on_; }

    // The help topic number of a control.
    static int helpContextOf(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Report report_;
    bool on_ = false;
    bool swallowRelease_ = false;
};
