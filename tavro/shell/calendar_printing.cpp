// The printing commands of the main window: reports, listings, the printed entry and the
// printer icon.

#include "shell/calendar_window.h"

void Calendar::connectPrinting() {
    // The print commands are connected here once the printing wiring lands; until then their
    // items and buttons stay disabled.
}
