#pragma once

// Requests on the app database: users, enterprises, companies, stores, carts, shifts, orders, POS settings.
// Fields in order; the answer of each is given beside it.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "data_module/src/sync_worker/base_message.h"

namespace data_module {

// userMessages -> nothing (UserUpdateHandler)
struct UserUpdateMessage : BaseMessage {
    PAVU_ENTITY(UserUpdateMessage);
    PAVU_FIELD(std::string, loginName);
    PAVU_FIELD(std::string, password);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(UserEntity, user);
    PAVU_FIELD(Opt<CountryEntity>, country);
};

// userMessages -> std::optional<UserEntity> (UserQueryByNameHandler)
struct UserQueryByNameMessage : BaseMessage {
    PAVU_ENTITY(UserQueryByNameMessage);
    PAVU_FIELD(std::string, loginMethod);
    PAVU_FIELD(std::string, loginName);
    PAVU_FIELD(std::string, password);
};

// userMessages -> bool (UserQueryExistByNameHandler)
struct UserQueryExistByNameMessage : BaseMessage {
    PAVU_ENTITY(UserQueryExistByNameMessage);
    PAVU_FIELD(std::string, loginMethod);
    PAVU_FIELD(std::string, loginName);
};

// userMessages -> std::optional<UserTableVO> (UserQueryByUserIdHandler)
struct UserQueryByUserIdMessage : BaseMessage {
    PAVU_ENTITY(UserQueryByUserIdMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// userMessages -> nothing (UserUpdateInfoHandler)
struct UserUpdateInfoMessage : BaseMessage {
    PAVU_ENTITY(UserUpdateInfoMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(UserInfoEntity, userInfo);
};

// userMessages -> nothing (UserDeleteHandler)
struct UserDeleteMessage : BaseMessage {
    PAVU_ENTITY(UserDeleteMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// userCompanyMessages -> nothing (UserCompanyMutInsertHandler)
struct UserCompanyMutInsertMessage : BaseMessage {
    PAVU_ENTITY(UserCompanyMutInsertMessage);
    PAVU_FIELD(List<CompanyEntity>, companies);
    PAVU_FIELD(int64_t, userId) = 0;
};

// userCompanyMessages -> std::vector<UserCompanyVO> (UserCompanyGetUserAllCompanyHandler)
struct UserCompanyGetUserAllCompanyMessage : BaseMessage {
    PAVU_ENTITY(UserCompanyGetUserAllCompanyMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// userStoreMessages -> nothing (UserStoreMutInsertHandler)
struct UserStoreMutInsertMessage : BaseMessage {
    PAVU_ENTITY(UserStoreMutInsertMessage);
    PAVU_FIELD(List<StoreEntity>, stores);
    PAVU_FIELD(int64_t, userId) = 0;
};

// userStoreMessages -> std::vector<int64_t> (UserStoreGetUserAllStoreHandler)
struct UserStoreGetUserAllStoreMessage : BaseMessage {
    PAVU_ENTITY(UserStoreGetUserAllStoreMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// enterpriseMessages -> nothing (EnterpriseMutInsertHandler)
struct EnterpriseMutInsertMessage : BaseMessage {
    PAVU_ENTITY(EnterpriseMutInsertMessage);
    PAVU_FIELD(List<EnterpriseEntity>, enterprises);
    PAVU_FIELD(int64_t, userId) = 0;
};

// enterpriseMessages -> std::vector<EnterpriseEntity> (EnterpriseSelectListByUserIdHandler)
struct EnterpriseSelectListByUserIdMessage : BaseMessage {
    PAVU_ENTITY(EnterpriseSelectListByUserIdMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// companyMessages -> nothing (CompanyMutInsertHandler)
struct CompanyMutInsertMessage : BaseMessage {
    PAVU_ENTITY(CompanyMutInsertMessage);
    PAVU_FIELD(List<CompanyEntity>, companies);
    PAVU_FIELD(int64_t, userId) = 0;
};

// companyMessages -> std::vector<CompanyEntity> (CompanySelectByEnterpriseIdHandler)
struct CompanySelectByEnterpriseIdMessage : BaseMessage {
    PAVU_ENTITY(CompanySelectByEnterpriseIdMessage);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// companyMessages -> std::vector<CompanyEntity> (CompanySelectByEnterpriseIdsHandler)
struct CompanySelectByEnterpriseIdsMessage : BaseMessage {
    PAVU_ENTITY(CompanySelectByEnterpriseIdsMessage);
    PAVU_FIELD(List<int64_t>, enterpriseIds);
};

// companyAppUserMessages -> std::vector<AppUserInfoPermissionEntity>
// (CompanyAppUserSelectByEnterpriseIdCompanyIdHandler)
struct CompanyAppUserSelectByEnterpriseIdCompanyIdMessage : BaseMessage {
    PAVU_ENTITY(CompanyAppUserSelectByEnterpriseIdCompanyIdMessage);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, userId) = 0;
};

// storeMessages -> nothing (StoreMutInsertHandler)
struct StoreMutInsertMessage : BaseMessage {
    PAVU_ENTITY(StoreMutInsertMessage);
    PAVU_FIELD(List<StoreEntity>, stores);
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// storeMessages -> std::optional<StoreEntity> (StoreSelectByIdHandler)
struct StoreSelectByIdMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// storeMessages -> std::vector<StoreEntity> (StoreSelectByCompanyIdHandler)
struct StoreSelectByCompanyIdMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByCompanyIdMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(int64_t, userId) = 0;
};

// storeMessages -> std::vector<StoreEntity> (StoreSelectByCompanyIdsHandler)
struct StoreSelectByCompanyIdsMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByCompanyIdsMessage);
    PAVU_FIELD(List<int64_t>, companyIds);
};

// storeMessages -> bool (StoreUpdatePaymentListHandler)
struct StoreUpdatePaymentListMessage : BaseMessage {
    PAVU_ENTITY(StoreUpdatePaymentListMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<StorePaymentEntity>, payments);
};

// storeMessages -> std::vector<JsonMap>, OpenStorePayment maps (StoreGetPaymentListHandler)
struct StoreGetPaymentListMessage : BaseMessage {
    PAVU_ENTITY(StoreGetPaymentListMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// storeMessages -> bool (StoreQueryStoreBurdenHandler)
struct StoreQueryStoreBurdenMessage : BaseMessage {
    PAVU_ENTITY(StoreQueryStoreBurdenMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// cartMessages -> bool (CartUpsertHandler)
struct CartUpsertMessage : BaseMessage {
    PAVU_ENTITY(CartUpsertMessage);
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, cart);
};

// cartMessages -> bool (CartDeleteHandler)
struct CartDeleteMessage : BaseMessage {
    PAVU_ENTITY(CartDeleteMessage);
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// cartMessages -> std::vector<JsonMap> (CartQueryAllHandler)
struct CartQueryAllMessage : BaseMessage {
    PAVU_ENTITY(CartQueryAllMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// cashierShiftMessages -> std::optional<JsonMap> (CashierShiftQueryCurrentHandler)
struct CashierShiftQueryCurrentMessage : BaseMessage {
    PAVU_ENTITY(CashierShiftQueryCurrentMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// cashierShiftMessages -> std::optional<bool> (CashierShiftUpsertHandler)
struct CashierShiftUpsertMessage : BaseMessage {
    PAVU_ENTITY(CashierShiftUpsertMessage);
    PAVU_FIELD(std::string, shiftId);
    PAVU_FIELD(Opt<std::string>, shiftNo);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(std::string, openingCash) = "0";
    PAVU_FIELD(Opt<std::string>, actualCash);
    PAVU_FIELD(Opt<std::string>, expectedCash);
    PAVU_FIELD(Opt<std::string>, cashVariance);
    PAVU_FIELD(Opt<std::string>, reason);
    PAVU_FIELD(std::string, openTime);
    PAVU_FIELD(Opt<std::string>, handoverTime);
    PAVU_FIELD(JsonMap, meta);  // the server's shift record
};

// cashierShiftMessages -> std::optional<bool> (CashierShiftCloseHandler)
struct CashierShiftCloseMessage : BaseMessage {
    PAVU_ENTITY(CashierShiftCloseMessage);
    PAVU_FIELD(std::string, shiftId);
};

// orderMessages -> bool (OrderInsertOrderHandler)
struct OrderInsertOrderMessage : BaseMessage {
    PAVU_ENTITY(OrderInsertOrderMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, order);
};

// orderMessages -> int64_t (OrderQueryHighestNumberHandler): the highest value of the store's
// stored numbers that are `prefix` and `width` digits (any number of them when 0); 0 when none.
struct OrderQueryHighestNumberMessage : BaseMessage {
    PAVU_ENTITY(OrderQueryHighestNumberMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, prefix);
    PAVU_FIELD(int64_t, width) = 0;
};

// orderMessages -> bool (OrderModifyNoteHandler)
struct OrderModifyNoteMessage : BaseMessage {
    PAVU_ENTITY(OrderModifyNoteMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, orderNo);
    PAVU_FIELD(std::string, note);
};

// orderMessages -> std::vector<JsonMap>, OrdersVo maps (OrderQueryAllByStoreIdHandler)
struct OrderQueryAllByStoreIdMessage : BaseMessage {
    PAVU_ENTITY(OrderQueryAllByStoreIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(bool, includePosInfoList) = false;
};

// posConfigMessages -> std::optional<PosConfig> (PosConfigQueryConfigHandler)
struct PosConfigQueryConfigMessage : BaseMessage {
    PAVU_ENTITY(PosConfigQueryConfigMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// posConfigMessages -> nothing (PosConfigUpdateSalesTrendSelectorsHandler)
struct PosConfigUpdateSalesTrendSelectorsMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesTrendSelectorsMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, salesTrendSelectors);
};

// posConfigMessages -> nothing (PosConfigUpdateSalesMetricsSelectorsHandler)
struct PosConfigUpdateSalesMetricsSelectorsMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesMetricsSelectorsMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, salesMetricsSelectors);
};

// posConfigMessages -> nothing (PosConfigUpdateSalesProductFieldHandler)
struct PosConfigUpdateSalesProductFieldMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesProductFieldMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, salesProductField);
};

// posConfigMessages -> nothing (PosConfigUpdateDateHandler)
struct PosConfigUpdateDateMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateDateMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, dateTag);
    PAVU_FIELD(Opt<std::string>, chartStartDate);
    PAVU_FIELD(Opt<std::string>, chartEndDate);
};

}  // namespace data_module
