#pragma once

// The data module's registered entity types, in the fixed order in which the list dispatch tries
// them. A new entity is added here, at its place in that order (json_registry_test checks it).
// Heavy: includes every entity header; for the registry and tests only.

#include "data_module/generated/json/json_convert.h"

#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/captcha_entity.h"
#include "data_module/src/entity/carrier_entity.h"
#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/company_config_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/device_log_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/export_history_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/industry_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/login_cache_entity.h"
#include "data_module/src/entity/member_detail_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/member_sync_entity.h"
#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/offline_package_entity.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/entity/online_payment_entity.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/order_rule_entity.h"
#include "data_module/src/entity/organization_entity.h"
#include "data_module/src/entity/password_expiry_info_entity.h"
#include "data_module/src/entity/pavu_feedback_entity.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/entity/points_config_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/entity/receipt_info_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "data_module/src/entity/refund_list_data_entity.h"
#include "data_module/src/entity/refund_result_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/return_order_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/entity/shift_handover_dto.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/upgrade_entity.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "data_module/src/entity/user_register_entity.h"

namespace data_module::json {

template <class... E>
struct EntityTypes {};

// clang-format off
using DataModuleEntityTypes = EntityTypes<
    ApplicationEntity,
    CaptchaEntity,
    CarrierEntity,
    CategoryBrandEntity,
    CategoryNodeEntity,
    CompanyConfigEntity,
    CompanyEntity,
    CountryEntity,
    OrderCouponListResponse,
    OrderCoupon,
    OrderCouponStore,
    OrderCouponItem,
    OrderCouponCategory,
    DeviceLogEntity,
    DeviceNoEntity,
    DocumentTypeEntity,
    EmployeeEntity,
    EnterpriseEntity,
    EtimsInfoEntity,
    EtimsTaxEntity,
    ExportHistoryEntity,
    GoodsEntity,
    GoodsSpuData,
    GoodsSpuDataMultiUnitData,
    GoodsSpuDataAttributeData,
    GoodsSpuDataAttributeElement,
    GoodsSkuData,
    GoodsSkuAttribute,
    GoodsPublishStatusOfflineEntity,
    GoodsPosPullSpuItem,
    GoodsPosPullSkuItem,
    IndustryEntity,
    InventoryReportDetailEntity,
    InventoryReportDetailSkuDetailList,
    InventoryReportDetailFormPcEntity,
    InventoryReportEntity,
    InventoryReportWarehouseStockList,
    PavuFeedbackEntity,
    LevelEntity,
    LoginCacheEntity,
    MemberAmountEntity,
    MemberBalanceDueSummaryEntity,
    MemberCreatePointRuleEntity,
    MemberDetailEntity,
    MemberEntity,
    MemberPointLevelEntity,
    MemberPoint,
    MemberLevel,
    MemberTag,
    MemberRedeemRecordEntity,
    OfflineMemberEntity,
    MemberSyncEntity,
    NoteActivityEntity,
    NoteActivityActivityConfig,
    OfflineGoodsEntity,
    OfflinePackageEntity,
    OnboardingProgressEntity,
    OnboardingProgressAllProcesses,
    OnboardingProgressAllProcessesSubProcesses,
    OnboardingProgressAllProcessesSubProcessesScenes,
    OnboardingProgressAllProcessesSubProcessesScenesElements,
    OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData,
    OnlinePaymentEntity,
    OrderChannelDetailEntity,
    OrderChannelDetailOrderInfo,
    OrderChannelDetailClientInfo,
    OrderChannelDetailProductDetails,
    OrderChannelRecordEntity,
    OrderDetailEntity,
    OrderDetailForm,
    OrderDetailFormRelationDTO,
    OrderDetailInfoList,
    OrderDetailSettlementList,
    PromotionItem,
    OrderEntity,
    OrderSettlementList,
    OrderRelationDTO,
    OrderListDataEntity,
    OrderRuleEntity,
    OrderRuleSaleOrderRule,
    OrderRuleSaleOrderRuleList,
    OrderRuleSaleOrderRuleTime,
    OrganizationEntity,
    PaymentMethodEntity,
    PaymentResultEntity,
    PasswordExpiryInfoEntity,
    PointsConfigEntity,
    PointsConfigDeductOrderRule,
    PosBatchSettleBalanceDueResultEntity,
    PosHomeStatEntity,
    PresaleOngoingEntity,
    ProductSalesVolumeEntity,
    ProductStockEntity,
    PromotionEntity,
    PromotionAttachItem,
    PromotionBundledItem,
    PromotionPriceDropEntity,
    PromotionPriceDropItem,
    ReceiptEntity,
    ReceiptValue,
    ReceiptCompany,
    ReceiptDocument,
    ReceiptCustomer,
    receipt_template::ReceiptTable,
    ReceiptTotal,
    ReceiptOther,
    ReceiptInfoEntity,
    ReceiptInfoForm,
    ReceiptInfoFormLogistic,
    ReceiptInfoFormField,
    ReceiptInfoFormUserData,
    ReceiptInfoInfo,
    ReceiptInfoInfoStr,
    ReceiptInfoInfoGoodsData,
    ReceiptInfoInfoGoodsDataBrandData,
    ReceiptInfoInfoGoodsDataCategoryData,
    ReceiptInfoInfoGoodsDataSkuData,
    ReceiptInfoInfoGoodsDataSkuDataAttributeList,
    ReceiptInfoInfoGoodsDataGoodUnitData,
    ReceiptInfoInfoGoodsDataMultiUnitData,
    ReceiptInfoInfoGoodsDataPriceData,
    ReceiptInfoInfoSpecData,
    ReceiptInfoInfoSpecDataAttributeList,
    ReceiptInfoInfoRelation,
    ReceiptOrderEntity,
    ReceiptOrderUserData,
    ReceiptOrderLogistic,
    ReceiptOrderFile,
    ReceiptOrderField,
    ReceiptOrderStatisticsEntity,
    RedeemConfigEntity,
    RefundListDataEntity,
    RefundResultEntity,
    ReservedStockEntity,
    ReturnOrderEntity,
    SaleStatisticsEntity,
    SaleStatisticsInfo,
    SalesCustomerEntity,
    SalesPeriodEntity,
    SalesProductEntity,
    OfflineSerialEntity,
    SerialEntity,
    SerialGoodsEntity,
    ShiftHandoverDto,
    ShiftHandoverStoreDto,
    ShiftHandoverUserDto,
    ShiftHandoverPaymentDto,
    ShiftHandoverPaymentStatDto,
    ShiftHandoverOrderRecordDto,
    ShiftHandoverRecordPageDto,
    ShiftHandoverOrderRecordPageDto,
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
    UserRegisterEntity
>;
// clang-format on

}  // namespace data_module::json
