#pragma once

// Every request type of the catalogue as a type list, for code that walks all of them (tests).

#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/child_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"

namespace data_module {

template <class... T>
struct SyncTypeList {};

using SyncRequestTypes = SyncTypeList<
    SetFlavorMessage, InitDbMessage, InitDioMessage, ModifyDIoHeaderMessage, ModifyDIoProxyMessage,
    SetUserIdMessage, SetSymbolConfigMessage, SetCompanyMessage, SetStoreIdMessage, ClearIsolateDataMessage,
    InitStoreDbMessage, CloseStoreDbMessage, CheckStoreDbConnectedMessage, CloseDbMessage,
    UnZipOfflinePackageMessage, StartSchedulingSyncDataMessage, StopSchedulingSyncDataMessage,
    ParseSchedulingSyncDataMessage, ResumeSchedulingSyncDataMessage, SyncDataMessageNowMessage,
    SyncDataMessageByTypeMessage, GetWorkManagerWorking, SyncEnterpriseCompanyApplicationUserinfoMessage,
    QueryUnUploadLoggerMessage, CheckLoggerUploadedMessage, LoggerDataMessage, LoggerCompressionMessage,
    UpdateLoggerStateMessage, UserUpdateMessage, UserQueryByNameMessage, UserQueryExistByNameMessage,
    UserQueryByUserIdMessage, UserUpdateInfoMessage, UserDeleteMessage, UserCompanyMutInsertMessage,
    UserCompanyGetUserAllCompanyMessage, UserStoreMutInsertMessage, UserStoreGetUserAllStoreMessage,
    EnterpriseMutInsertMessage, EnterpriseSelectListByUserIdMessage, CompanyMutInsertMessage,
    CompanySelectByEnterpriseIdMessage, CompanySelectByEnterpriseIdsMessage,
    CompanyAppUserSelectByEnterpriseIdCompanyIdMessage, StoreMutInsertMessage, StoreSelectByIdMessage,
    StoreSelectByCompanyIdMessage, StoreSelectByCompanyIdsMessage, StoreUpdatePaymentListMessage,
    StoreGetPaymentListMessage, StoreQueryStoreBurdenMessage, CartUpsertMessage, CartDeleteMessage,
    CartQueryAllMessage, CashierShiftQueryCurrentMessage, CashierShiftUpsertMessage, CashierShiftCloseMessage,
    OrderInsertOrderMessage, OrderQueryHighestNumberMessage, OrderModifyNoteMessage,
    OrderQueryAllByStoreIdMessage, PosConfigQueryConfigMessage, PosConfigUpdateSalesTrendSelectorsMessage,
    PosConfigUpdateSalesMetricsSelectorsMessage, PosConfigUpdateSalesProductFieldMessage,
    PosConfigUpdateDateMessage, CompanyQueryMandatoryInventoryVerificationMessage,
    CompanyQueryLimitPriceSettingMessage, CompanyQueryCustomerInfoVerificationMessage,
    CompanyQueryTransferReceiveMessage, CompanyQuerySalesManInfoVerificationMessage,
    CompanyQueryAllowFutureDateMessage, CompanyQueryZeroPriceSaleAllowedMessage,
    CompanyQueryPosCustomerCreditEnabledMessage, CompanyQueryAutoAuthorizeCustomerCreditMessage,
    DeviceIdentifierQueryMessage, MemberInsertOrUpdateMessage, MemberSelectPageMessage,
    MemberSelectByIDMessage, MemberSelectByIdsMessage, MemberModifyMessage, MemberSelectNextIDMessage,
    MemberUnpublishedCountMessage, MemberExistByPhoneMessage, MemberExistByNumberMessage,
    GetMemberSyncTimeMessage, MemberLevelSelectAllMessage, ReceiptQueryReceiptTemplateMessage,
    OrderNumberQueryOrderNumberRuleMessage, GoodsInsertMessage, GoodsQueryMessage, GoodsQueryByIdMessage,
    GoodsQueryGoodsPriceMessage, GoodsQueryGoodsByBarcodeMessage, GoodsUpdateSortValuesMessage,
    GoodsFlushRetailPricesMessage, CategoryQueryCategoriesMessage, SerialQuerySerialInfoMessage,
    SerialQuerySerialListMessage, SerialUpdateSerialsStockStatusMessage, GetStoreGoodsSyncTimeMessage,
    GetStoreGoodsSerialSyncTimeMessage, OrderNoGetSeqMessage, OrderPlusSeqMessage, OrderNoRaiseSeqMessage,
    Http403Message>;

using SyncEventTypes =
    SyncTypeList<LoggerMessage, LoggerErrorMessage, SyncDataProgressMessage, RefreshGoodsEvent>;

}  // namespace data_module
