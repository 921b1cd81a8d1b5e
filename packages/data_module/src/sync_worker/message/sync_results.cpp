/*
 * Instantiates the codec for result types that are structured, optional or lists of entities, and
 * defines the JSON functions of UnZipOfflinePackageResult. The entity headers are included because
 * instantiating a codec needs the complete type. A type instantiated here must not be instantiated
 * in another .cpp as well.
 */
#include "data_module/src/sync_worker/message/sync_results.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"

namespace data_module {

PAVU_DEFINE_ENTITY(UnZipOfflinePackageResult)

}  // namespace data_module

// Every result type of the catalogue (the plain ones are in sync_codec.cpp).
PAVU_SYNC_CODEC(data_module::UnZipOfflinePackageResult);
// The optional form is a separate type from the plain JsonMap in sync_codec.cpp and needs its own
// instantiation.
PAVU_SYNC_CODEC(std::optional<data_module::JsonMap>);
PAVU_SYNC_CODEC(std::optional<data_module::SerialEntity>);
PAVU_SYNC_CODEC(std::optional<data_module::StoreEntity>);
PAVU_SYNC_CODEC(std::optional<data_module::UserEntity>);
PAVU_SYNC_CODEC(std::optional<bool>);
PAVU_SYNC_CODEC(std::optional<int64_t>);
PAVU_SYNC_CODEC(std::optional<std::string>);
// Null and [] stay distinct: an absent list reads back as nullopt, an empty one as an empty
// vector.
PAVU_SYNC_CODEC(std::optional<std::vector<data_module::JsonMap>>);
PAVU_SYNC_CODEC(std::vector<data_module::AppUserInfoPermissionEntity>);
PAVU_SYNC_CODEC(std::vector<data_module::CategoryNodeEntity>);
PAVU_SYNC_CODEC(std::vector<data_module::CompanyEntity>);
PAVU_SYNC_CODEC(std::vector<data_module::EnterpriseEntity>);
PAVU_SYNC_CODEC(std::vector<data_module::StoreEntity>);
