/*
 * Expands the rows of the child request list into their definitions.
 */
#include "data_module/src/sync_worker/message/child_messages.h"

#include "data_module/src/sync_worker/message/sync_message_definition.h"

PAVU_CHILD_SYNC_REQUESTS(PAVU_DEFINE_SYNC_REQUEST)
