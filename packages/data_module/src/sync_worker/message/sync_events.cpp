/*
 * Gives each event in PAVU_SYNC_EVENTS its JSON functions and codec.
 */
#include "data_module/src/sync_worker/message/sync_events.h"

#include "data_module/src/sync_worker/message/sync_message_definition.h"

PAVU_SYNC_EVENTS(PAVU_DEFINE_SYNC_MESSAGE)
