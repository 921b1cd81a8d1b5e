#pragma once

// Handlers of a log backup task: its record in the user database (created in state 0, asked
// whether uploaded, moved to state 1) and the archive of the log files and the store database.
// Without a user database the record handlers answer false after one info line.

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

PAVU_SYNC_HANDLER(CheckLoggerUploadedMessageHandler, CheckLoggerUploadedMessage, bool);

// A record of the same upload id is replaced and waits again.
PAVU_SYNC_HANDLER(LoggerDataMessageHandler, LoggerDataMessage, bool);

// Needs no database: packs the archive into the current flavor's backup folder.
PAVU_SYNC_HANDLER(LoggerCompressionMessageHandler, LoggerCompressionMessage, bool);
PAVU_SYNC_HANDLER(UpdateLoggerStateMessageHandler, UpdateLoggerStateMessage, bool);

}  // namespace data_module
