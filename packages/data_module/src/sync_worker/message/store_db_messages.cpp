/*
 * Gives every request listed in PAVU_STORE_DB_SYNC_REQUESTS its JSON functions and codec.
 */
#include "data_module/src/sync_worker/message/store_db_messages.h"

#include "data_module/src/sync_worker/message/sync_message_definition.h"

PAVU_STORE_DB_SYNC_REQUESTS(PAVU_DEFINE_SYNC_REQUEST)
