#pragma once

// The editor in the main window: the Scrivlet view made with the other views, its commands
// connected to the window's items and buttons, its Save As behind the leaving question, and
// laid over the window while it is enlarged.

#include <QObject>

#include <functional>

class FontChooser;
class PimView;
class PlannerView;
class ProgramPrinter;
class QWidget;
class ScrivletView;
class StatusLine;
struct AppState;
struct FeatureContext;

namespace platform {
class ProfileStore;
}

class EditorModule : public QObject {
    Q_OBJECT
public:
    // The view, made before the context (the context holds it). `window` is the main window.
    static ScrivletView* createView(AppState& state, platform::ProfileStore& store,
                                    StatusLine& status, ProgramPrinter& printer, PimView& pim,
                                    PlannerView& planner, FontChooser& fonts, QWidget* window);

    // `editorPanel` is where the editor stands at its normal size.
    EditorModule(FeatureContext& ctx, QWidget* editorPanel, QObject* parent = nullptr);

    // The editor's Save As, run when the user chooses to save unsaved editor text on leaving;
    // true when the text was saved. Tests put their own in its place.
    bool saveOnLeaving();
    void setSaveAs(std::function<bool()> saveAs) { saveAs_ = std::move(saveAs); }

    // Over the whole window but its status line while enlarged, in its panel otherwise.
    void placeEditor(bool enlarged);

private:
    FeatureContext& ctx_;
    QWidget* editorPanel_;
    std::function<bool()> saveAs_;
};
