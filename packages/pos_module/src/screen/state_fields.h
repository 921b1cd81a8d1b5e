#pragma once

// PAVU_STATE lives beside the field macro, for the states of every package.
#include "zq_json_kit/src/state_fields.h"
