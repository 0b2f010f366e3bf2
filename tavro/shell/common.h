#pragma once

// The program's general window procedures.

class QWidget;

// The old three-dimensional dialog look. Every dialog of the desktop already has it, so
// there is nothing to register; the calls keep their places in start-up and shut-down.
void Start3DLook(QWidget* window);
void End3DLook(QWidget* window);
