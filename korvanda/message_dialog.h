// The game's message boxes. Tests install a responder that records each box and answers
// it instead of showing it.
#pragma once

#include <QString>

#include <functional>

class QWidget;

class MessageDialog {
public:
    enum class Type { Information, Error };

    struct Request {
        QString text;
        QString caption;
        Type type = Type::Information;
    };
    using Responder = std::function<void(const Request&)>;

    // Shows a modal box with an OK button; returns when it is closed.
    static void show(QWidget* parent, const QString& text, const QString& caption, Type type);

    // Replaces the real boxes (an empty responder puts them back); returns the previous one.
    static Responder setResponder(Responder responder);
    static bool hasResponder();
};
