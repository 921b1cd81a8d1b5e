/*
 * Declares the requests on the enterprise database as plain structs and lists the handler and
 * answer of each. The list has the same four columns as the one for the app database, and both add
 * rows to companyMessages, so a family is not tied to one database or header. Handler names are
 * written out in the rows and do not always follow the request's name. Company ids are text
 * throughout this header, while store and member ids are integers that start at 0.
 */
#pragma once

// Requests on the enterprise database: company settings, device, members, receipts, document numbers.
// Fields in order; the rows at the end give each request's family map, handler and answer.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

// Answers text, while the other company setting queries here answer a bool or an optional bool, so
// the result cannot be tested as a flag.
struct CompanyQueryMandatoryInventoryVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryMandatoryInventoryVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

// The optional bool has three outcomes. Null must be handled apart from false, and testing the
// optional itself only tells whether a value came back.
struct CompanyQueryLimitPriceSettingMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryLimitPriceSettingMessage);
    PAVU_FIELD(std::string, companyId);
};

// Answers an optional bool like the limit price query, so a present false still makes the optional
// itself test as true.
struct CompanyQueryCustomerInfoVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryCustomerInfoVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

// Answers a plain bool, so unlike the two queries before it there is no null to show that the
// setting is unknown.
struct CompanyQueryTransferReceiveMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryTransferReceiveMessage);
    PAVU_FIELD(std::string, companyId);
};

// Its handler in the list is CompanyQuerySalesManInfoVerificationMessageHandler, with "Message"
// kept in the name, so a search by the usual pattern misses it.
struct CompanyQuerySalesManInfoVerificationMessage : BaseMessage {
    PAVU_ENTITY(CompanyQuerySalesManInfoVerificationMessage);
    PAVU_FIELD(std::string, companyId);
};

struct CompanyQueryAllowFutureDateMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryAllowFutureDateMessage);
    PAVU_FIELD(std::string, companyId);
};

struct CompanyQueryZeroPriceSaleAllowedMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryZeroPriceSaleAllowedMessage);
    PAVU_FIELD(std::string, companyId);
};

struct CompanyQueryPosCustomerCreditEnabledMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryPosCustomerCreditEnabledMessage);
    PAVU_FIELD(std::string, companyId);
};

// The handler in the list begins with "CompanyCompany"; the row and the handler's declaration have
// to agree on that spelling.
struct CompanyQueryAutoAuthorizeCustomerCreditMessage : BaseMessage {
    PAVU_ENTITY(CompanyQueryAutoAuthorizeCustomerCreditMessage);
    PAVU_FIELD(std::string, companyId);
};

// The store and the device number are sent together, and the answer is an integer or null. Null
// differs from 0, so check for a value first.
struct DeviceIdentifierQueryMessage : BaseMessage {
    PAVU_ENTITY(DeviceIdentifierQueryMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, deviceNo);
};

// The company's id and name travel beside the member and are handed to the table as separate
// arguments. The handler moves the member out of its own message.
struct MemberInsertOrUpdateMessage : BaseMessage {
    PAVU_ENTITY(MemberInsertOrUpdateMessage);
    PAVU_FIELD(MemberEntity, member);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, companyName);
};

// Answers a page of MemberEntity.
struct MemberSelectPageMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectPageMessage);
    PAVU_FIELD(int64_t, page) = 0;
    PAVU_FIELD(int64_t, pageSize) = 0;
    // Handed to MemberTable::selectPage as it is, so an absent keyword and an empty one reach the
    // table as different values.
    PAVU_FIELD(Opt<std::string>, keyword);
    PAVU_FIELD(std::string, companyId);
};

struct MemberSelectByIDMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectByIDMessage);
    PAVU_FIELD(int64_t, id) = 0;
};

// The answer is a list without a link to the position of the ids asked for, so match members by
// their own id and do not count on one entry per id.
struct MemberSelectByIdsMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectByIdsMessage);
    PAVU_FIELD(List<int64_t>, ids);
};

// The row is chosen by id, which is passed to the table beside the map; values holds only what is
// to change.
struct MemberModifyMessage : BaseMessage {
    PAVU_ENTITY(MemberModifyMessage);
    PAVU_FIELD(JsonMap, values);
    PAVU_FIELD(int64_t, id) = 0;
};

// Takes no company, so the next id is asked of the whole member table. The answer is 0 while no
// enterprise database is open.
struct MemberSelectNextIDMessage : BaseMessage {
    PAVU_ENTITY(MemberSelectNextIDMessage);
    PAVU_NO_FIELDS;
};

// The company's members saved at the counter and not uploaded yet; absent while no enterprise
// database is open, when nobody can tell.
struct MemberUnpublishedCountMessage : BaseMessage {
    PAVU_ENTITY(MemberUnpublishedCountMessage);
    PAVU_FIELD(std::string, companyId);
};

// The company id goes to the table with the phone, so the question is put for one company and not
// for the whole table.
struct MemberExistByPhoneMessage : BaseMessage {
    PAVU_ENTITY(MemberExistByPhoneMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, phone);
};

// Works like the phone query but is a separate request, so a caller that needs both checks sends
// two messages.
struct MemberExistByNumberMessage : BaseMessage {
    PAVU_ENTITY(MemberExistByNumberMessage);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(std::string, number);
};

// The time comes back as text or null; a caller has to allow for a company without one.
struct GetMemberSyncTimeMessage : BaseMessage {
    PAVU_ENTITY(GetMemberSyncTimeMessage);
    PAVU_FIELD(std::string, companyId);
};

// Belongs to its own family, memberLevelMessages, though its handler stands with the member
// handlers.
struct MemberLevelSelectAllMessage : BaseMessage {
    PAVU_ENTITY(MemberLevelSelectAllMessage);
    PAVU_FIELD(std::string, companyId);
};

struct ReceiptQueryReceiptTemplateMessage : BaseMessage {
    PAVU_ENTITY(ReceiptQueryReceiptTemplateMessage);
    PAVU_FIELD(std::string, companyId);
    // False by default, so a sender that wants the template for a refund has to set it.
    PAVU_FIELD(bool, isRefund) = false;
};

// Answers {"rule", "retailNumber"}.
struct OrderNumberQueryOrderNumberRuleMessage : BaseMessage {
    PAVU_ENTITY(OrderNumberQueryOrderNumberRuleMessage);
    // The map itself is optional in the answer, so check it for null before reading either key.
    PAVU_FIELD(std::string, companyId);
};

}  // namespace data_module

// The requests above, one row each: X(family map, request, handler, answer); see sync_message_types.h.
#define PAVU_ENTERPRISE_DB_SYNC_REQUESTS(X)                                                                 \
    X(companyMessages, CompanyQueryMandatoryInventoryVerificationMessage,                                   \
      CompanyQueryMandatoryInventoryVerificationHandler, std::string)                                       \
    X(companyMessages, CompanyQueryLimitPriceSettingMessage, CompanyQueryLimitPriceSettingHandler,          \
      std::optional<bool>)                                                                                  \
    X(companyMessages, CompanyQueryCustomerInfoVerificationMessage,                                         \
      CompanyQueryCustomerInfoVerificationHandler, std::optional<bool>)                                     \
    X(companyMessages, CompanyQueryTransferReceiveMessage, CompanyQueryTransferReceiveHandler, bool)        \
    X(companyMessages, CompanyQuerySalesManInfoVerificationMessage,                                         \
      CompanyQuerySalesManInfoVerificationMessageHandler, bool)                                             \
    X(companyMessages, CompanyQueryAllowFutureDateMessage, CompanyQueryAllowFutureDateHandler, bool)        \
    X(companyMessages, CompanyQueryZeroPriceSaleAllowedMessage, CompanyQueryZeroPriceSaleAllowedHandler,    \
      bool)                                                                                                 \
    X(companyMessages, CompanyQueryPosCustomerCreditEnabledMessage,                                         \
      CompanyQueryPosCustomerCreditEnabledHandler, bool)                                                    \
    X(companyMessages, CompanyQueryAutoAuthorizeCustomerCreditMessage,                                      \
      CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler, bool)                                          \
    X(deviceIdentifierMessages, DeviceIdentifierQueryMessage, DeviceIdentifierQueryHandler,                 \
      std::optional<int64_t>)                                                                               \
    X(memberMessages, MemberInsertOrUpdateMessage, MemberInsertOrUpdateHandler, int64_t)                    \
    X(memberMessages, MemberSelectPageMessage, MemberSelectPageHandler, JsonMap)                            \
    X(memberMessages, MemberSelectByIDMessage, MemberSelectByIDHandler, std::optional<MemberEntity>)        \
    X(memberMessages, MemberSelectByIdsMessage, MemberSelectByIdsHandler,                                   \
      std::optional<std::vector<MemberEntity>>)                                                             \
    X(memberMessages, MemberModifyMessage, MemberModifyHandler, int64_t)                                    \
    X(memberMessages, MemberSelectNextIDMessage, MemberSelectNextIDHandler, int64_t)                        \
    X(memberMessages, MemberUnpublishedCountMessage, MemberUnpublishedCountHandler, std::optional<int64_t>) \
    X(memberMessages, MemberExistByPhoneMessage, MemberExistByPhoneHandler, bool)                           \
    X(memberMessages, MemberExistByNumberMessage, MemberExistByNumberHandler, bool)                         \
    X(memberMessages, GetMemberSyncTimeMessage, GetMemberSyncTimeHandler, std::optional<std::string>)       \
    X(memberLevelMessages, MemberLevelSelectAllMessage, MemberLevelSelectAllHandler,                        \
      std::optional<std::vector<LevelEntity>>)                                                              \
    X(receiptMessages, ReceiptQueryReceiptTemplateMessage, ReceiptQueryReceiptTemplateHandler,              \
      std::optional<ReceiptEntity>)                                                                         \
    X(orderNumberMessages, OrderNumberQueryOrderNumberRuleMessage, OrderNumberQueryOrderNumberRuleHandler,  \
      std::optional<JsonMap>)
