// The data module's registered entity types, in the fixed order in which the list dispatch tries
// them. A new entity is added here, at its place in that order (json_registry_test checks it).

#include "data_module/generated/json/json_convert.h"

#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/tax_type_entity.h"
#include "data_module/src/entity/upgrade_entity.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "data_module/src/entity/user_register_entity.h"

namespace data_module::json {

namespace {
template <class... E>
void addAll(JsonConvertClassCollection& registry) {
    (registry.add<E>(), ...);
}
}  // namespace

void fillDataModuleRegistry(JsonConvertClassCollection& registry) {
    addAll<ApplicationEntity,
           CategoryNodeEntity,
           CompanyEntity,
           EnterpriseEntity,
           OrderDetailInfoList,
           PromotionItem,
           PromotionBundledItem,
           SkuEntity,
           SkuDataLevePriceData,
           StockCherryEntity,
           StockCherryReservedStockDocList,
           StockEntity,
           StoreEntity,
           StorePaymentEntity,
           TaxTypeEntity,
           UpgradeEntity,
           UploadImageEntity,
           UserAllInfoVersionEntity,
           UserAllInfoEntity,
           AppUserInfoPermissionEntity,
           UserEntity,
           UserInfoEntity,
           UserInfo,
           UserRegisterEntity>(registry);
}

}  // namespace data_module::json
