#pragma once

// The P.I.M. view of the main window: the entry list, the rolodex and the book buttons.

#include <QObject>

struct WindowContext;

class PimController : public QObject {
    Q_OBJECT
public:
    explicit PimController(WindowContext& context, QObject* parent = nullptr);

    // A click on the rolodex button of a letter position (0 = A ... 25 = Z, 26 = the rest).
    void clickRolodexLetter(int position);

private:
    WindowContext& context_;
};
