#include "data_module/src/sync_worker/message/child_messages.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/sync_worker/sync_codec_impl.h"

namespace data_module {

PAVU_DEFINE_ENTITY(Http403Message)

}  // namespace data_module

PAVU_SYNC_CODEC(data_module::Http403Message);
