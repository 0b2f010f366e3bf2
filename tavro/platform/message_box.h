#pragma once

// The one way the program shows a message box. Tests install a responder that records each
// box and answers it, so no real dialog opens under a test.
//
// While a box is open (or a responder answers it), no window closes: a close asked for
// meanwhile waits until the box has returned and then takes place, so that no window is ever
// deleted under its own open box (see CloseHold).

#include <QString>

#include <functional>

class QWidget;

namespace platform {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString title; // never empty: "Tavelin" when the caller gives none
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // 0 = first, 1 = second, 2 = third
};

using MessageBoxResponder = std::function<Answer(const MessageBoxRequest&)>;

// The title used when a caller gives none.
inline constexpr const char* defaultMessageBoxTitle = "Tavelin";

Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  const QString& title = QString(), QWidget* parent = nullptr,
                  int defaultButton = 0);

// Installs a responder for every later box (an empty function restores real boxes).
void setMessageBoxResponder(MessageBoxResponder responder);

// While one lives, no window of the program closes but the modal boxes and dialogs that are
// open: a close asked for meanwhile (through a screen reader, a shortcut, a timer) is held,
// and carried out once the last hold has ended and the event loop runs again. Every message
// box holds; so must every modal dialog that a window which deletes itself on close runs from
// one of its own functions, or the window could be deleted while that function waits.
class CloseHold {
public:
    CloseHold();
    ~CloseHold();
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;
};

} // namespace platform
