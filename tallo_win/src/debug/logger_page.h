#pragma once
#include "tallo_win/src/debug/debug_page.h"
