#pragma once
#include "shell/app_state.h"
