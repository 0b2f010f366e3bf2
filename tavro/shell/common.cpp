/*
 * Both calls do nothing and ignore the window passed in.
 */
#include "shell/common.h"

void Start3DLook(QWidget*) {}
void End3DLook(QWidget*) {}
