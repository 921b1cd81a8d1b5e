#include "data_module/src/sync_worker/message/sync_events.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/sync_worker/sync_codec_impl.h"

namespace data_module {

PAVU_DEFINE_ENTITY(LoggerMessage)
PAVU_DEFINE_ENTITY(LoggerErrorMessage)
PAVU_DEFINE_ENTITY(SyncDataProgressMessage)
PAVU_DEFINE_ENTITY(RefreshGoodsEvent)

}  // namespace data_module

PAVU_SYNC_CODEC(data_module::LoggerMessage);
PAVU_SYNC_CODEC(data_module::LoggerErrorMessage);
PAVU_SYNC_CODEC(data_module::SyncDataProgressMessage);
PAVU_SYNC_CODEC(data_module::RefreshGoodsEvent);
