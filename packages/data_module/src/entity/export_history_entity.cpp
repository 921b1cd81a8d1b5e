#include "data_module/src/entity/export_history_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ExportHistoryEntity)

}  // namespace data_module
