#pragma once

// Handlers of a log backup task: its record in the user database (created in state 0, asked
// whether uploaded, moved to state 1) and the archive of the log files and the store database.
// Without a user database the record handlers answer false after one info line.

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

class CheckLoggerUploadedMessageHandler : public AbsMessageHandler<CheckLoggerUploadedMessage, bool> {
public:
    QCoro::Task<bool> handle(CheckLoggerUploadedMessage message) override;
};

// A record of the same upload id is replaced and waits again.
class LoggerDataMessageHandler : public AbsMessageHandler<LoggerDataMessage, bool> {
public:
    QCoro::Task<bool> handle(LoggerDataMessage message) override;
};

// Needs no database: packs the archive into the current flavor's backup folder.
class LoggerCompressionMessageHandler : public AbsMessageHandler<LoggerCompressionMessage, bool> {
public:
    QCoro::Task<bool> handle(LoggerCompressionMessage message) override;
};

class UpdateLoggerStateMessageHandler : public AbsMessageHandler<UpdateLoggerStateMessage, bool> {
public:
    QCoro::Task<bool> handle(UpdateLoggerStateMessage message) override;
};

}  // namespace data_module
