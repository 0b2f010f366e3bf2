#pragma once

// The Edit menu ("&Cut" `EditCut`, "&Copy" `EditCopy`, "&Paste" `EditPaste`): each works on the
// text control that has the focus in the main window. A control without selectable text (the
// entry list, a button) is left alone.

class QWidget;

enum class EditCommand { Cut, Copy, Paste };

// Runs the command on `control`. True when the control takes text; a read-only control is
// copied from but never changed.
bool runEditCommand(QWidget* control, EditCommand command);

// The menu items: the command on the focused control of `window`.
bool EditCut(QWidget* window);
bool EditCopy(QWidget* window);
bool EditPaste(QWidget* window);
