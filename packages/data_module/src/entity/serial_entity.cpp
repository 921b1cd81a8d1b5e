#include "data_module/src/entity/serial_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(SerialGoodsEntity)
PAVU_DEFINE_ENTITY(SerialEntity)
PAVU_DEFINE_ENTITY(OfflineSerialEntity)

core_module::Either<std::string, OfflineSerialEntity> offlineSerialPageFrom(const json::Json& info) {
    if (info.is_null()) return core_module::Right(OfflineSerialEntity{});
    try {
        return core_module::Right(OfflineSerialEntity::fromJson(info));
    } catch (const std::exception& e) {
        return core_module::Left(std::string("serial page unreadable: ") + e.what());
    }
}

}  // namespace data_module
