#pragma once

// The font dialog of the planner, the entry list and the editor: a face, a size from 4 to
// 14 points and a colour. One FontChooser keeps the last completed choice for every command
// that shares it; a cancelled dialog gives that choice back again (nothing before the first
// one), so the command re-applies it.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QFontComboBox;
class QWidget;

struct FontChoice {
    QString family;
    int pointSize = 10;
    QColor colour = Qt::black;

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The dialog itself, "Select a Font:"; callers set and read it through these.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int smallestSize = 4;
    static constexpr int largestSize = 14;

    explicit FontDialog(QWidget* parent = nullptr);

    void setChoice(const FontChoice& choice);
    FontChoice choice() const;

private:
    QFontComboBox* fontName = nullptr;
    QComboBox* fontSize = nullptr;
    QComboBox* fontColour = nullptr;
};

class FontChooser {
public:
    // Runs the dialog (modal) and returns QDialog::Accepted or Rejected; tests replace it.
    using Runner = std::function<int(FontDialog&)>;

    FontChooser();

    // Shows the dialog, starting at the last choice, or else at `current`. Returns the choice
    // to apply: the new one when the dialog was completed (it becomes the last one), the last
    // completed one when it was cancelled, nothing when it was cancelled before any choice.
    std::optional<FontChoice> choose(QWidget* parent, const FontChoice& current);

    // The font command: shows the dialog starting at `target`'s font and applies the choice
    // (a cancel re-applies the last one) to `target`; with no target (a view without a text
    // to set) the dialog still runs and its choice is only remembered.
    void chooseFor(QWidget* parent, QWidget* target);

    const std::optional<FontChoice>& lastChoice() const { return last_; }
    void setRunner(Runner runner) { runner_ = std::move(runner); }

    // Applies face, size and colour to a text box or list; its other font attributes stay. A
    // colour that its background (a dark desktop's) would hide puts it on white.
    static void applyTo(QWidget* control, const FontChoice& choice);
    // What a control shows now, as a starting point for the dialog.
    static FontChoice of(const QWidget* control);

private:
    std::optional<FontChoice> last_;
    Runner runner_;
};
