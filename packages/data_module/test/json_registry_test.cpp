/*
 * Checks which entity types the installed converter knows and in what order it holds them. A fixed
 * list of names gives the order; the registry's entries are walked once and each must stand
 * further along in that list than the one before, so a registry holding part of the list passes as
 * long as the order is kept. A second, shorter list names types that must be there. The last test
 * installs the converter again and checks that a new object of the data module's own kind takes
 * the place of the old one.
 */
#include "json_test_support.h"

#include <algorithm>

namespace data_module::testing {
namespace {

// Every entity type of the data module, in the order in which the list dispatch tries them.
constexpr const char* kDataModuleTypes[] = {
    "ApplicationEntity", "CaptchaEntity", "CarrierEntity", "CategoryBrandEntity", "CategoryNodeEntity",
    "CompanyConfigEntity", "CompanyEntity", "CountryEntity", "OrderCouponListResponse", "OrderCoupon",
    "OrderCouponStore", "OrderCouponItem", "OrderCouponCategory", "DeviceLogEntity", "DeviceNoEntity",
    "DocumentTypeEntity", "EmployeeEntity", "EnterpriseEntity", "EtimsInfoEntity", "EtimsTaxEntity",
    "ExportHistoryEntity", "GoodsEntity", "GoodsSpuData", "GoodsSpuDataMultiUnitData", "GoodsSpuDataAttributeData",
    "GoodsSpuDataAttributeElement", "GoodsSkuData", "GoodsSkuAttribute", "GoodsPublishStatusOfflineEntity",
    "GoodsPosPullSpuItem", "GoodsPosPullSkuItem", "IndustryEntity", "InventoryReportDetailEntity",
    "InventoryReportDetailSkuDetailList", "InventoryReportDetailFormPcEntity", "InventoryReportEntity",
    "InventoryReportWarehouseStockList", "PavuFeedbackEntity", "LevelEntity", "LoginCacheEntity",
    "MemberAmountEntity", "MemberBalanceDueSummaryEntity", "MemberCreatePointRuleEntity", "MemberDetailEntity",
    "MemberEntity", "MemberPointLevelEntity", "MemberPoint", "MemberLevel", "MemberTag", "MemberRedeemRecordEntity",
    "OfflineMemberEntity", "MemberSyncEntity", "NoteActivityEntity", "NoteActivityActivityConfig",
    "OfflineGoodsEntity", "OfflinePackageEntity", "OnboardingProgressEntity", "OnboardingProgressAllProcesses",
    "OnboardingProgressAllProcessesSubProcesses", "OnboardingProgressAllProcessesSubProcessesScenes",
    "OnboardingProgressAllProcessesSubProcessesScenesElements",
    "OnboardingProgressAllProcessesSubProcessesScenesPreScene", "OnlinePaymentEntity", "OrderChannelDetailEntity",
    "OrderChannelDetailOrderInfo", "OrderChannelDetailClientInfo", "OrderChannelDetailProductDetails",
    "OrderChannelRecordEntity", "OrderDetailEntity", "OrderDetailForm", "OrderDetailFormRelationDTO",
    "OrderDetailInfoList", "OrderDetailSettlementList", "PromotionItem", "OrderEntity", "OrderSettlementList",
    "OrderRelationDTO", "OrderListDataEntity", "OrderRuleEntity", "OrderRuleSaleOrderRule",
    "OrderRuleSaleOrderRuleList", "OrderRuleSaleOrderRuleTime", "OrganizationEntity", "PaymentMethodEntity",
    "PaymentResultEntity", "PasswordExpiryInfoEntity", "PointsConfigEntity", "PointsConfigDeductOrderRule",
    "PosBatchSettleBalanceDueResultEntity", "PosHomeStatEntity", "PresaleOngoingEntity", "ProductSalesVolumeEntity",
    "ProductStockEntity", "PromotionEntity", "PromotionAttachItem", "PromotionBundledItem",
    "PromotionPriceDropEntity", "PromotionPriceDropItem", "ReceiptEntity", "ReceiptValue", "ReceiptCompany",
    "ReceiptDocument", "ReceiptCustomer", "ReceiptTable", "ReceiptTotal", "ReceiptOther", "ReceiptInfoEntity",
    "ReceiptInfoForm", "ReceiptInfoFormLogistic", "ReceiptInfoFormField", "ReceiptInfoFormUserData",
    "ReceiptInfoInfo", "ReceiptInfoInfoStr", "ReceiptInfoInfoGoodsData", "ReceiptInfoInfoGoodsDataBrandData",
    "ReceiptInfoInfoGoodsDataCategoryData", "ReceiptInfoInfoGoodsDataSkuData",
    "ReceiptInfoInfoGoodsDataSkuDataAttributeList", "ReceiptInfoInfoGoodsDataGoodUnitData",
    "ReceiptInfoInfoGoodsDataMultiUnitData", "ReceiptInfoInfoGoodsDataPriceData", "ReceiptInfoInfoSpecData",
    "ReceiptInfoInfoSpecDataAttributeList", "ReceiptInfoInfoRelation", "ReceiptOrderEntity", "ReceiptOrderUserData",
    "ReceiptOrderLogistic", "ReceiptOrderFile", "ReceiptOrderField", "ReceiptOrderStatisticsEntity",
    "RedeemConfigEntity", "RefundListDataEntity", "RefundResultEntity", "ReservedStockEntity", "ReturnOrderEntity",
    "SaleStatisticsEntity", "SaleStatisticsInfo", "SalesCustomerEntity", "SalesPeriodEntity", "SalesProductEntity",
    "OfflineSerialEntity", "SerialEntity", "SerialGoodsEntity", "ShiftHandoverDto", "ShiftHandoverStoreDto",
    "ShiftHandoverUserDto", "ShiftHandoverPaymentDto", "ShiftHandoverPaymentStatDto", "ShiftHandoverOrderRecordDto",
    "ShiftHandoverRecordPageDto", "ShiftHandoverOrderRecordPageDto", "SkuEntity", "SkuDataLevePriceData",
    "StockCherryEntity", "StockCherryReservedStockDocList", "StockEntity", "StoreEntity", "StorePaymentEntity",
    "TaxTypeEntity", "UpgradeEntity", "UploadImageEntity", "UserAllInfoVersionEntity", "UserAllInfoEntity",
    "AppUserInfoPermissionEntity", "UserEntity", "UserInfoEntity", "UserInfo", "UserRegisterEntity",
};

// Gives these tests their own suite name; converter and set-up come from the shared fixture.
class JsonRegistryTest : public JsonTest {};

// The checks run from the registry to the list and not the other way round. A listed name without
// an entry is accepted here, while an entry without a listed name is an error.
TEST_F(JsonRegistryTest, HoldsTheBuiltTypesInTheFixedOrderOnce) {
    // Stops the build when a name is added to or lost from the list by accident. Whoever changes
    // the list on purpose changes this number with it.
    static_assert(std::size(kDataModuleTypes) == 168);
    const auto& entries = jsonConvert().registry().entries();
    const auto* const begin = std::begin(kDataModuleTypes);
    const auto* const end = std::end(kDataModuleTypes);
    // Starts below the first index, so that an entry at position 0 already counts as further
    // along.
    std::ptrdiff_t last = -1;
    for (const auto& entry : entries) {
        SCOPED_TRACE(std::string(entry.name));
        const auto* at = std::find(begin, end, entry.name);
        // Ends the test at once, because the end position would otherwise be stored as the last
        // one and every later entry would be reported as out of order.
        ASSERT_NE(at, end) << "not a data module type";
        // Strictly greater covers both mistakes with one comparison. After positions 0, 4 and 6,
        // another 6 is a repeated type and a 5 is one that comes too late; both fail.
        EXPECT_GT(at - begin, last) << "out of order or twice";
        // Moves on even if the check above failed, so the next entry is measured against its
        // direct neighbour.
        last = at - begin;
        // The ordered entries and the lookup by name are two ways into the registry, and they have
        // to agree on each type.
        EXPECT_TRUE(jsonConvert().registry().isRegistered(entry.name));
    }
    // The loop above would also pass for an empty registry, so these types are asked for by name.
    // The name is printed on failure because no trace is set in this loop.
    for (const char* built : {"ApplicationEntity", "CategoryNodeEntity", "CompanyEntity", "EnterpriseEntity",
                              "OrderDetailInfoList", "PromotionItem", "PromotionBundledItem", "SkuEntity",
                              "SkuDataLevePriceData", "StockCherryEntity", "StockCherryReservedStockDocList",
                              "StockEntity", "StoreEntity", "StorePaymentEntity", "TaxTypeEntity", "UpgradeEntity",
                              "UploadImageEntity", "UserAllInfoVersionEntity", "UserAllInfoEntity",
                              "AppUserInfoPermissionEntity", "UserEntity", "UserInfoEntity", "UserInfo",
                              "UserRegisterEntity"}) {
        EXPECT_TRUE(jsonConvert().registry().isRegistered(built)) << built;
    }
    // A quantity is converted by a rule of the converter and is not an entity, so it must not
    // appear among the registered types.
    EXPECT_FALSE(jsonConvert().registry().isRegistered("QuantityElement"));
    // Differs from a registered name in the case of its first letter alone: names are matched
    // exactly.
    EXPECT_FALSE(jsonConvert().registry().isRegistered("storeEntity"));
}

// Each installation builds a new converter with its own registry, with the quantity rule.
TEST_F(JsonRegistryTest, EachInstallationMakesANewDataModuleConverter) {
    // Kept as an address for the comparison below and not dereferenced after the new installation.
    const json::JsonConvert* before = &jsonConvert();
    initDataJsonConvert();
    EXPECT_NE(&jsonConvert(), before);
    // The cast looks at the type the object has at run time and gives null if it is some other
    // converter, so a plain base converter would fail here.
    EXPECT_NE(dynamic_cast<const json::DataModuleJsonConvert*>(&jsonConvert()), nullptr);
}

}  // namespace
}  // namespace data_module::testing
