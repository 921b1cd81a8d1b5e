#include "data_module/src/db/table/app/backup_logger_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(BackupLoggerEntity)

}  // namespace data_module
