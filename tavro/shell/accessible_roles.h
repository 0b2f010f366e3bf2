#pragma once

// What a screen reader is told about the controls whose Qt class says too little:
//
//   - the program's other windows are plain widgets with a window frame; they are told as
//     windows (a dialog when they are dialogs), named by their title, not as a "filler";
//   - the three view tabs (frames holding a caption) are page tabs, named by their caption;
//   - a day button of the month grid is a button named by its full date; an empty cell of the
//     grid is no button at all and is not shown to the reader.
//
// Call once the application object exists; later calls do nothing.
void installAccessibleRoles();
