#pragma once

// Requests on the enterprise database: company settings, device, members, receipts, document numbers.
// Fields in order; the answer of each is given beside it.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/base_message.h"

namespace data_module {

// companyMessages -> std::string (CompanyQueryMandatoryInventoryVerificationHandler)
struct CompanyQueryMandatoryInventoryVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryMandatoryInventoryVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> std::optional<bool> (CompanyQueryLimitPriceSettingHandler)
struct CompanyQueryLimitPriceSettingMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryLimitPriceSettingMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> std::optional<bool> (CompanyQueryCustomerInfoVerificationHandler)
struct CompanyQueryCustomerInfoVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryCustomerInfoVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyQueryTransferReceiveHandler)
struct CompanyQueryTransferReceiveMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryTransferReceiveMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyQuerySalesManInfoVerificationMessageHandler)
struct CompanyQuerySalesManInfoVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQuerySalesManInfoVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyQueryAllowFutureDateHandler)
struct CompanyQueryAllowFutureDateMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryAllowFutureDateMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyQueryZeroPriceSaleAllowedHandler)
struct CompanyQueryZeroPriceSaleAllowedMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryZeroPriceSaleAllowedMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyQueryPosCustomerCreditEnabledHandler)
struct CompanyQueryPosCustomerCreditEnabledMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryPosCustomerCreditEnabledMessage);
    PAVU_FIELD(std::string, companyId);
};

// companyMessages -> bool (CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler)
struct CompanyQueryAutoAuthorizeCustomerCreditMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryAutoAuthorizeCustomerCreditMessage);
    PAVU_FIELD(std::string, companyId);
};

// deviceIdentifierMessages -> std::optional<int64_t> (DeviceIdentifierQueryHandler)
struct DeviceIdentifierQueryMessage : BaseMessage {
    PAVU_ENTITY(DeviceIdentifierQueryMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, deviceNo);
};

// memberMessages -> int64_t (MemberInsertOrUpdateHandler)
struct MemberInsertOrUpdateMessage : BaseMessage {
    PAVU_ENTITY(MemberInsertOrUpdateMessage);
    PAVU_FIELD(MemberEntity, member);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, companyName);
};

// memberMessages -> JsonMap, a page of MemberEntity (MemberSelectPageHandler)
struct MemberSelectPageMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectPageMessage);
    PAVU_FIELD(int64_t, page) = 0;
    PAVU_FIELD(int64_t, pageSize) = 0;
    PAVU_FIELD(Opt<std::string>, keyword);
    PAVU_FIELD(std::string, companyId);
};

// memberMessages -> std::optional<MemberEntity> (MemberSelectByIDHandler)
struct MemberSelectByIDMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectByIDMessage);
    PAVU_FIELD(int64_t, id) = 0;
};

// memberMessages -> std::optional<std::vector<MemberEntity>> (MemberSelectByIdsHandler)
struct MemberSelectByIdsMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectByIdsMessage);
    PAVU_FIELD(List<int64_t>, ids);
};

// memberMessages -> int64_t (MemberModifyHandler)
struct MemberModifyMessage : BaseMessage {
    PAVU_ENTITY(MemberModifyMessage);
    PAVU_FIELD(JsonMap, values);
    PAVU_FIELD(int64_t, id) = 0;
};

// memberMessages -> int64_t (MemberSelectNextIDHandler)
struct MemberSelectNextIDMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectNextIDMessage);
    PAVU_NO_FIELDS;
};

// memberMessages -> std::optional<int64_t> (MemberUnpublishedCountHandler)
// The company's members saved at the counter and not uploaded yet; absent while no enterprise
// database is open, when nobody can tell.
struct MemberUnpublishedCountMessage : BaseMessage {
    PAVU_ENTITY(MemberUnpublishedCountMessage);
    PAVU_FIELD(std::string, companyId);
};

// memberMessages -> bool (MemberExistByPhoneHandler)
struct MemberExistByPhoneMessage : BaseMessage {
    PAVU_ENTITY(MemberExistByPhoneMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, phone);
};

// memberMessages -> bool (MemberExistByNumberHandler)
struct MemberExistByNumberMessage : BaseMessage {
    PAVU_ENTITY(MemberExistByNumberMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, number);
};

// memberMessages -> std::optional<std::string> (GetMemberSyncTimeHandler)
struct GetMemberSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetMemberSyncTimeMessage);
    PAVU_FIELD(std::string, companyId);
};

// memberLevelMessages -> std::optional<std::vector<LevelEntity>> (MemberLevelSelectAllHandler)
struct MemberLevelSelectAllMessage : BaseMessage {
    PAVU_ENTITY(MemberLevelSelectAllMessage);
    PAVU_FIELD(std::string, companyId);
};

// receiptMessages -> std::optional<ReceiptEntity> (ReceiptQueryReceiptTemplateHandler)
struct ReceiptQueryReceiptTemplateMessage : BaseMessage {
    PAVU_ENTITY(ReceiptQueryReceiptTemplateMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(bool, isRefund) = false;
};

// orderNumberMessages -> std::optional<JsonMap>, {"rule", "retailNumber"}
// (OrderNumberQueryOrderNumberRuleHandler)
struct OrderNumberQueryOrderNumberRuleMessage : BaseMessage {
    PAVU_ENTITY(OrderNumberQueryOrderNumberRuleMessage);
    PAVU_FIELD(std::string, companyId);
};

}  // namespace data_module
