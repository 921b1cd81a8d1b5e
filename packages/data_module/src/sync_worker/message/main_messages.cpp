/*
 * Turns each row of PAVU_MAIN_SYNC_REQUESTS into that request's JSON functions and codec.
 */
#include "data_module/src/sync_worker/message/main_messages.h"

#include "data_module/src/sync_worker/message/sync_message_definition.h"

PAVU_MAIN_SYNC_REQUESTS(PAVU_DEFINE_SYNC_REQUEST)
