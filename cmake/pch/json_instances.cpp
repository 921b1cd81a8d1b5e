// The one copy of the JSON code that json_instances.h declares.
#define PAVU_JSON_INSTANCES_DEFINED_HERE
#include "json_instances.h"

PAVU_JSON_INSTANCES()
