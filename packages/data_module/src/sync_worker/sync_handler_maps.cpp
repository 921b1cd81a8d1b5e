#include "data_module/src/sync_worker/sync_handler_maps.h"

#include "data_module/src/sync_worker/account_table_handlers.h"
#include "data_module/src/sync_worker/cart_order_handlers.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/db_lifecycle_handlers.h"
#include "data_module/src/sync_worker/enterprise_table_handlers.h"
#include "data_module/src/sync_worker/goods_table_handlers.h"
#include "data_module/src/sync_worker/http_403_handler.h"
#include "data_module/src/sync_worker/logger_backup_handlers.h"
#include "data_module/src/sync_worker/member_handlers.h"
#include "data_module/src/sync_worker/pos_config_handlers.h"
#include "data_module/src/sync_worker/pos_table_handlers.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/store_goods_handlers.h"
#include "data_module/src/sync_worker/store_table_handlers.h"
#include "data_module/src/sync_worker/sync_client_handlers.h"
#include "data_module/src/sync_worker/sync_enterprise_company_application_userinfo_handler.h"
#include "data_module/src/sync_worker/unzip_offline_package_handler.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"

namespace data_module {

// No handler of these families is built yet; requests of theirs are answered with the
// no-handler failure until one is added here.
MessageHandlerMap orderMessages() {
    MessageHandlerMap map;
    map.add<OrderInsertOrderHandler>();
    map.add<OrderQueryHighestNumberHandler>();
    map.add<OrderModifyNoteHandler>();
    map.add<OrderQueryAllByStoreIdHandler>();
    return map;
}
MessageHandlerMap categoryMessages() {
    MessageHandlerMap map;
    map.add<CategoryQueryCategoriesHandler>();
    return map;
}
MessageHandlerMap companyAppUserMessages() {
    MessageHandlerMap map;
    map.add<CompanyAppUserSelectByEnterpriseIdCompanyIdHandler>();
    return map;
}
MessageHandlerMap companyMessages() {
    MessageHandlerMap map;
    map.add<CompanyMutInsertHandler>();
    map.add<CompanySelectByEnterpriseIdHandler>();
    map.add<CompanySelectByEnterpriseIdsHandler>();
    map.add<CompanyQueryMandatoryInventoryVerificationHandler>();
    map.add<CompanyQueryLimitPriceSettingHandler>();
    map.add<CompanyQueryCustomerInfoVerificationHandler>();
    map.add<CompanyQueryTransferReceiveHandler>();
    map.add<CompanyQuerySalesManInfoVerificationMessageHandler>();
    map.add<CompanyQueryAllowFutureDateHandler>();
    map.add<CompanyQueryZeroPriceSaleAllowedHandler>();
    map.add<CompanyQueryPosCustomerCreditEnabledHandler>();
    map.add<CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler>();
    return map;
}
MessageHandlerMap deviceIdentifierMessages() {
    MessageHandlerMap map;
    map.add<DeviceIdentifierQueryHandler>();
    return map;
}
MessageHandlerMap enterpriseMessages() {
    MessageHandlerMap map;
    map.add<EnterpriseMutInsertHandler>();
    map.add<EnterpriseSelectListByUserIdHandler>();
    return map;
}
MessageHandlerMap goodsMessages() {
    MessageHandlerMap map;
    map.add<GoodsInsertHandler>();
    map.add<GoodsQueryByIdHandler>();
    map.add<GoodsQueryGoodsPriceHandler>();
    map.add<GoodsQueryGoodsByBarcodeHandler>();
    map.add<GoodsUpdateSortValuesHandler>();
    map.add<GoodsQueryHandler>();
    map.add<GoodsFlushRetailPricesHandler>();
    return map;
}
MessageHandlerMap memberLevelMessages() {
    MessageHandlerMap map;
    map.add<MemberLevelSelectAllHandler>();
    return map;
}
MessageHandlerMap memberMessages() {
    MessageHandlerMap map;
    map.add<GetMemberSyncTimeHandler>();
    map.add<MemberInsertOrUpdateHandler>();
    map.add<MemberSelectPageHandler>();
    map.add<MemberSelectByIDHandler>();
    map.add<MemberSelectByIdsHandler>();
    map.add<MemberModifyHandler>();
    map.add<MemberSelectNextIDHandler>();
    map.add<MemberUnpublishedCountHandler>();
    map.add<MemberExistByPhoneHandler>();
    map.add<MemberExistByNumberHandler>();
    return map;
}
MessageHandlerMap orderNoMessages() {
    MessageHandlerMap map;
    map.add<OrderNoGetSeqHandler>();
    map.add<OrderPlusSeqHandler>();
    map.add<OrderNoRaiseSeqHandler>();
    return map;
}
MessageHandlerMap orderNumberMessages() {
    MessageHandlerMap map;
    map.add<OrderNumberQueryOrderNumberRuleHandler>();
    return map;
}
MessageHandlerMap cartMessages() {
    MessageHandlerMap map;
    map.add<CartQueryAllHandler>();
    map.add<CartUpsertHandler>();
    map.add<CartDeleteHandler>();
    return map;
}
MessageHandlerMap cashierShiftMessages() {
    MessageHandlerMap map;
    map.add<CashierShiftQueryCurrentHandler>();
    map.add<CashierShiftUpsertHandler>();
    map.add<CashierShiftCloseHandler>();
    return map;
}
MessageHandlerMap posConfigMessages() {
    MessageHandlerMap map;
    map.add<PosConfigQueryConfigHandler>();
    map.add<PosConfigUpdateSalesTrendSelectorsHandler>();
    map.add<PosConfigUpdateSalesMetricsSelectorsHandler>();
    map.add<PosConfigUpdateSalesProductFieldHandler>();
    map.add<PosConfigUpdateDateHandler>();
    return map;
}
MessageHandlerMap receiptMessages() {
    MessageHandlerMap map;
    map.add<ReceiptQueryReceiptTemplateHandler>();
    return map;
}
MessageHandlerMap serialMessages() {
    MessageHandlerMap map;
    map.add<SerialQuerySerialInfoHandler>();
    map.add<SerialQuerySerialListHandler>();
    map.add<SerialUpdateSerialsStockStatusHandler>();
    return map;
}
MessageHandlerMap storeMessages() {
    MessageHandlerMap map;
    map.add<StoreMutInsertHandler>();
    map.add<StoreSelectByIdHandler>();
    map.add<StoreSelectByCompanyIdHandler>();
    map.add<StoreSelectByCompanyIdsHandler>();
    map.add<StoreUpdatePaymentListHandler>();
    map.add<StoreQueryStoreBurdenHandler>();
    map.add<StoreGetPaymentListHandler>();
    map.add<GetStoreGoodsSyncTimeHandler>();
    map.add<GetStoreGoodsSerialSyncTimeHandler>();
    return map;
}
MessageHandlerMap userCompanyMessages() {
    MessageHandlerMap map;
    map.add<UserCompanyMutInsertHandler>();
    map.add<UserCompanyGetUserAllCompanyHandler>();
    return map;
}
MessageHandlerMap userMessages() {
    MessageHandlerMap map;
    map.add<UserUpdateHandler>();
    map.add<UserQueryByNameHandler>();
    map.add<UserQueryExistByNameHandler>();
    map.add<UserQueryByUserIdHandler>();
    map.add<UserUpdateInfoHandler>();
    map.add<UserDeleteHandler>();
    return map;
}
MessageHandlerMap userStoreMessages() {
    MessageHandlerMap map;
    map.add<UserStoreMutInsertHandler>();
    map.add<UserStoreGetUserAllStoreHandler>();
    return map;
}
MessageHandlerMap mainMessages() {
    MessageHandlerMap map;
    map.add<SetFlavorHandler>();
    map.add<InitDbHandler>();
    map.add<SetUserIdHandler>();
    map.add<SetSymbolConfigHandler>();
    map.add<SetCompanyHandler>();
    map.add<SetStoreIdHandler>();
    map.add<ClearIsolateDataMessageHandler>();
    map.add<InitStoreDbHandler>();
    map.add<CloseStoreDbHandler>();
    map.add<CheckStoreDbConnectedHandler>();
    map.add<CloseDbHandler>();
    map.add<SyncEnterpriseCompanyApplicationUserinfoHandler>();
    map.add<InitDioHandler>();
    map.add<ModifyDIoHeaderHandler>();
    map.add<ModifyDIoProxyHandler>();
    map.add<StartSchedulingSyncDataHandler>();
    map.add<StopSchedulingSyncDataHandler>();
    map.add<ParseSchedulingSyncDataHandler>();
    map.add<ResumeSchedulingSyncDataHandler>();
    map.add<SyncDataMessageNowHandler>();
    map.add<SyncDataMessageByTypeHandler>();
    map.add<GetWorkManagerWorkingHandler>();
    map.add<QueryUnUploadLoggerMessageHandler>();
    map.add<CheckLoggerUploadedMessageHandler>();
    map.add<LoggerDataMessageHandler>();
    map.add<LoggerCompressionMessageHandler>();
    map.add<UpdateLoggerStateMessageHandler>();
    map.add<UnZipOfflinePackageMessageHandler>();
    return map;
}

MessageHandlerMap syncMessageHandlers() {
    MessageHandlerMap registry = orderMessages();
    for (auto* family :
         {&categoryMessages,    &companyAppUserMessages, &companyMessages,     &deviceIdentifierMessages,
          &enterpriseMessages,  &goodsMessages,          &memberLevelMessages, &memberMessages,
          &orderNoMessages,     &orderNumberMessages,    &cartMessages,        &cashierShiftMessages,
          &posConfigMessages,   &receiptMessages,        &serialMessages,      &storeMessages,
          &userCompanyMessages, &userMessages,           &userStoreMessages,   &mainMessages}) {
        registry.merge(family());
    }
    return registry;
}

MessageHandlerMap childMessages() {
    MessageHandlerMap map;
    map.add<Http403Handler>();
    return map;
}

}  // namespace data_module
