/*
 * Declares the data that travels with each request on the app database and lists how the requests
 * are wired. A request is a struct on BaseMessage, which gives it its id, plus one row in the list
 * at the end; a struct without a row is left out of whatever the list is expanded into. An
 * including file expands the list by passing a macro of four arguments. An answer type with a bare
 * comma, such as std::map<int, bool>, would split into two arguments and break its row. The
 * integer fields declared here start at 0, so an id that was never set arrives as 0.
 */
#pragma once

// Requests on the app database: users, enterprises, companies, stores, carts, shifts, orders, POS settings.
// Fields in order; the rows at the end give each request's family map, handler and answer.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/cashier_shift_values.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

// Email, phone and country are optional and can be sent as absent, while the login name, password
// and user always have a value, if only an empty one. The answer is void, so the sender learns of
// completion or failure but gets no stored user back.
struct UserUpdateMessage : BaseMessage {
    PAVU_ENTITY(UserUpdateMessage);
    PAVU_FIELD(std::string, loginName);
    PAVU_FIELD(std::string, password);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(UserEntity, user);
    PAVU_FIELD(Opt<CountryEntity>, country);
};

// The answer is optional: a null result is a normal reply which the caller has to handle, apart
// from a failed request.
struct UserQueryByNameMessage : BaseMessage {
    PAVU_ENTITY(UserQueryByNameMessage);
    PAVU_FIELD(std::string, loginMethod);
    PAVU_FIELD(std::string, loginName);
    PAVU_FIELD(std::string, password);
};

// Carries the same method and name as UserQueryByNameMessage but no password, so a true answer
// speaks for the name alone and cannot confirm a login.
struct UserQueryExistByNameMessage : BaseMessage {
    PAVU_ENTITY(UserQueryExistByNameMessage);
    PAVU_FIELD(std::string, loginMethod);
    PAVU_FIELD(std::string, loginName);
};

// Answers a UserTableVO, not the UserEntity that the query by name gives, so the two queries are
// not interchangeable for a caller.
struct UserQueryByUserIdMessage : BaseMessage {
    PAVU_ENTITY(UserQueryByUserIdMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Sends the whole UserInfoEntity with no list of changed parts, so the sender should fill it
// completely. The user is named by userId beside it.
struct UserUpdateInfoMessage : BaseMessage {
    PAVU_ENTITY(UserUpdateInfoMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(UserInfoEntity, userInfo);
};

// No count or flag comes back, so the sender cannot learn from the answer whether a user with this
// id was there.
struct UserDeleteMessage : BaseMessage {
    PAVU_ENTITY(UserDeleteMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Has the same fields as CompanyMutInsertMessage but belongs to userCompanyMessages and has its
// own handler; mixing the two up still compiles. The one userId covers the whole list.
struct UserCompanyMutInsertMessage : BaseMessage {
    PAVU_ENTITY(UserCompanyMutInsertMessage);
    PAVU_FIELD(List<CompanyEntity>, companies);
    PAVU_FIELD(int64_t, userId) = 0;
};

// The answer is a plain vector, so a user without companies is an empty list and there is no null
// to check.
struct UserCompanyGetUserAllCompanyMessage : BaseMessage {
    PAVU_ENTITY(UserCompanyGetUserAllCompanyMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Names a user for the stores, where StoreMutInsertMessage names a company and an enterprise. Both
// take the same store list, so choose by the ids that the call has to supply.
struct UserStoreMutInsertMessage : BaseMessage {
    PAVU_ENTITY(UserStoreMutInsertMessage);
    PAVU_FIELD(List<StoreEntity>, stores);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Answers store ids only. A caller that needs the stores themselves has to ask further, for
// example with StoreSelectByIdMessage for each id.
struct UserStoreGetUserAllStoreMessage : BaseMessage {
    PAVU_ENTITY(UserStoreGetUserAllStoreMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// One userId goes with the whole list, so enterprises meant for different users need separate
// messages.
struct EnterpriseMutInsertMessage : BaseMessage {
    PAVU_ENTITY(EnterpriseMutInsertMessage);
    PAVU_FIELD(List<EnterpriseEntity>, enterprises);
    PAVU_FIELD(int64_t, userId) = 0;
};

// The read counterpart of EnterpriseMutInsertMessage: it takes the same userId and answers a list
// of the same entity type.
struct EnterpriseSelectListByUserIdMessage : BaseMessage {
    PAVU_ENTITY(EnterpriseSelectListByUserIdMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Goes to companyMessages; for the request with the same fields in the user's own family see
// UserCompanyMutInsertMessage.
struct CompanyMutInsertMessage : BaseMessage {
    PAVU_ENTITY(CompanyMutInsertMessage);
    PAVU_FIELD(List<CompanyEntity>, companies);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Takes no user, so the answer cannot be narrowed to the companies of one user.
struct CompanySelectByEnterpriseIdMessage : BaseMessage {
    PAVU_ENTITY(CompanySelectByEnterpriseIdMessage);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// Answers one flat list for all the ids: asking for enterprises 3 and 5 gives a single vector and
// not two groups. The caller has to sort the companies by enterprise when it needs that.
struct CompanySelectByEnterpriseIdsMessage : BaseMessage {
    PAVU_ENTITY(CompanySelectByEnterpriseIdsMessage);
    PAVU_FIELD(List<int64_t>, enterpriseIds);
};

// The user id travels too, though the name mentions only the enterprise and the company. The
// answer is a list even when all three ids are given, so callers must allow for none or several
// entries.
struct CompanyAppUserSelectByEnterpriseIdCompanyIdMessage : BaseMessage {
    PAVU_ENTITY(CompanyAppUserSelectByEnterpriseIdCompanyIdMessage);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, userId) = 0;
};

// The company and enterprise ids are given once for the whole list; there is no place beside the
// list for a different pair per store.
struct StoreMutInsertMessage : BaseMessage {
    PAVU_ENTITY(StoreMutInsertMessage);
    PAVU_FIELD(List<StoreEntity>, stores);
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// Answers null or one store, so a caller has to check before it reads any field.
struct StoreSelectByIdMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

struct StoreSelectByCompanyIdMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByCompanyIdMessage);
    // The company id is text here but an integer in StoreMutInsertMessage and
    // StoreSelectByCompanyIdsMessage, so callers convert between them. Left unset it is empty text
    // and not 0.
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Unlike the query for one company, this takes integer ids and no user. The stores of all the
// companies come back in one list.
struct StoreSelectByCompanyIdsMessage : BaseMessage {
    PAVU_ENTITY(StoreSelectByCompanyIdsMessage);
    PAVU_FIELD(List<int64_t>, companyIds);
};

// Carries the full payment list for one store, with nothing to mark single entries as added or
// removed. An empty list is a valid value and differs from not sending the message.
struct StoreUpdatePaymentListMessage : BaseMessage {
    PAVU_ENTITY(StoreUpdatePaymentListMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(List<StorePaymentEntity>, payments);
};

// Answers OpenStorePayment maps.
struct StoreGetPaymentListMessage : BaseMessage {
    PAVU_ENTITY(StoreGetPaymentListMessage);
    // The payments come back as maps, while StoreUpdatePaymentListMessage takes
    // StorePaymentEntity, so an answer has to be converted before it can be sent back.
    PAVU_FIELD(int64_t, storeId) = 0;
};

// The answer is a plain bool with no null, so it has no separate value for a store that is not
// known.
struct StoreQueryStoreBurdenMessage : BaseMessage {
    PAVU_ENTITY(StoreQueryStoreBurdenMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
};

// The uuid, user and store are the three values that the cart requests for a single cart share, so
// later requests have to repeat the ones used here. The cart itself is a free map whose keys this
// message does not check.
struct CartUpsertMessage : BaseMessage {
    PAVU_ENTITY(CartUpsertMessage);
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, cart);
};

// Takes the key of the cart without its content, so the sender does not need to load the cart
// before deleting it.
struct CartDeleteMessage : BaseMessage {
    PAVU_ENTITY(CartDeleteMessage);
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// Writes the sale the cart's checkout takes into the cart's row (CartTable::markCheckout).
struct CartMarkCheckoutMessage : BaseMessage {
    PAVU_ENTITY(CartMarkCheckoutMessage);
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
    // The fields above name the cart; these two describe the sale. Both are plain texts and arrive
    // empty when unset. The answer is an optional bool, so the caller has null to handle besides
    // true and false.
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::string, began);
};

// Reads the sale the cart's checkout took (CartTable::checkoutMark).
struct CartCheckoutMarkMessage : BaseMessage {
    PAVU_ENTITY(CartCheckoutMarkMessage);
    // Uses the same three values as the marking request; with another user or store the question
    // is about another cart. The answer is a map or null.
    PAVU_FIELD(std::string, uuid);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// Leaves out the uuid, so it asks for the carts of one user in one store as a list, empty when
// there are none.
struct CartQueryAllMessage : BaseMessage {
    PAVU_ENTITY(CartQueryAllMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// The shift is asked for by user and store and not by shift id. Null is a possible answer, so
// callers must not assume a current shift.
struct CashierShiftQueryCurrentMessage : BaseMessage {
    PAVU_ENTITY(CashierShiftQueryCurrentMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
};

// The shift's values, written to the shift table as they came.
struct CashierShiftUpsertMessage : BaseMessage, CashierShiftValues {
    // This struct declares no fields of its own, so the macro that also names CashierShiftValues
    // is needed to make the inherited values part of the message.
    PAVU_ENTITY_WITH_BASE(CashierShiftUpsertMessage, CashierShiftValues);
};

// The shift id alone names the shift; user and store are not sent. The answer is an optional bool,
// as for the upsert, so null has to be handled apart from false.
struct CashierShiftCloseMessage : BaseMessage {
    PAVU_ENTITY(CashierShiftCloseMessage);
    PAVU_FIELD(std::string, shiftId);
};

// The store id travels beside the order map, so the handler can use it without reading the map's
// keys.
struct OrderInsertOrderMessage : BaseMessage {
    PAVU_ENTITY(OrderInsertOrderMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(JsonMap, order);
};

// Answers the highest value of the store's stored numbers that are `prefix` and digits padded to
// `width` (OrderTable::highestNumber), or of the numbers used up under the prefix
// (OrderNumberHighTable), whichever is higher; 0 when none.
struct OrderQueryHighestNumberMessage : BaseMessage {
    PAVU_ENTITY(OrderQueryHighestNumberMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, prefix);
    // With prefix "S" and width 4, a stored "S0012" counts as 12. If the numbers used up under "S"
    // reach 15, the answer is 15, so a caller that continues from it does not reuse a number.
    PAVU_FIELD(int64_t, width) = 0;
};

struct OrderModifyNoteMessage : BaseMessage {
    PAVU_ENTITY(OrderModifyNoteMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, orderNo);
    // Plain text and not optional: a cleared note is sent as an empty string, since absence cannot
    // be expressed.
    PAVU_FIELD(std::string, note);
};

// Answers, once, what the last set-aside of a damaged user database saved: {"aside": the damaged
// file's path, "kept": unsent sales kept, "unreadable": rows that could not be read, "nothingRead":
// whether the file gave nothing at all}, and at every question the waiting sales whose rows no
// longer read and are not sent: "unsent": [{"number", "time", "amount"}] (texts, empty where the row
// does not tell). None when there is neither.
struct DatabaseSalvageQueryMessage : BaseMessage {
    PAVU_ENTITY(DatabaseSalvageQueryMessage);
    // Needed although there is nothing to send: the field walk looks up pavuField by name and
    // would not find one here.
    PAVU_NO_FIELDS;
};

// The cashier confirmed a damaged waiting sale as it was rebuilt (OrderTable::releaseSalvaged):
// answers {"released": whether it now waits for the upload, "refusal": why not, "missing": the
// parts left out}; none when the row is no damaged waiting sale.
struct DamagedOrderReleaseMessage : BaseMessage {
    PAVU_ENTITY(DamagedOrderReleaseMessage);
    // This is the id of the row and not the sale's number; left unset it is 0.
    PAVU_FIELD(int64_t, rowId) = 0;
};

// Answers OrdersVo maps.
struct OrderQueryAllByStoreIdMessage : BaseMessage {
    PAVU_ENTITY(OrderQueryAllByStoreIdMessage);
    PAVU_FIELD(int64_t, storeId) = 0;
    // Off unless the sender sets it, so callers that need this list in the answer must ask for it.
    PAVU_FIELD(bool, includePosInfoList) = false;
};

// Answers the waiting orders of one shift, each the JSON text of a map of the few fields a shift's
// figures and lines read (form number, times, amounts, cashier; the payment lines).
struct OrderQueryShiftOrdersMessage : BaseMessage {
    PAVU_ENTITY(OrderQueryShiftOrdersMessage);
    // Each entry of the answer has to be parsed by the receiver, whereas
    // OrderQueryAllByStoreIdMessage answers ready maps.
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, shiftId);
};

// Reads the whole configuration of a user, while the updates below each send one part of it. Null
// is a possible answer, so the caller needs its own defaults.
struct PosConfigQueryConfigMessage : BaseMessage {
    PAVU_ENTITY(PosConfigQueryConfigMessage);
    PAVU_FIELD(int64_t, userId) = 0;
};

// Sends one setting only, so a sender does not have to load the others and cannot pass on outdated
// values for them.
struct PosConfigUpdateSalesTrendSelectorsMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesTrendSelectorsMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    // Optional, so an absent value can be told from empty text; the sender has to choose between
    // them on purpose.
    PAVU_FIELD(Opt<std::string>, salesTrendSelectors);
};

// The same shape as the trend selectors update, but a separate request with its own handler.
// Swapping the two compiles up to the field name.
struct PosConfigUpdateSalesMetricsSelectorsMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesMetricsSelectorsMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, salesMetricsSelectors);
};

// As with the other configuration updates the answer is void: a failure reaches the sender, but
// the stored value is not returned.
struct PosConfigUpdateSalesProductFieldMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateSalesProductFieldMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, salesProductField);
};

// The tag and both ends of the range travel together, so one request can change them as a set.
// Each is optional on its own, and this struct does not check that the start lies before the end.
struct PosConfigUpdateDateMessage : BaseMessage {
    PAVU_ENTITY(PosConfigUpdateDateMessage);
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<std::string>, dateTag);
    PAVU_FIELD(Opt<std::string>, chartStartDate);
    PAVU_FIELD(Opt<std::string>, chartEndDate);
};

}  // namespace data_module

// The requests above, one row each: X(family map, request, handler, answer); see sync_message_types.h.
#define PAVU_APP_DB_SYNC_REQUESTS(X)                                                                         \
    X(userMessages, UserUpdateMessage, UserUpdateHandler, void)                                              \
    X(userMessages, UserQueryByNameMessage, UserQueryByNameHandler, std::optional<UserEntity>)               \
    X(userMessages, UserQueryExistByNameMessage, UserQueryExistByNameHandler, bool)                          \
    X(userMessages, UserQueryByUserIdMessage, UserQueryByUserIdHandler, std::optional<UserTableVO>)          \
    X(userMessages, UserUpdateInfoMessage, UserUpdateInfoHandler, void)                                      \
    X(userMessages, UserDeleteMessage, UserDeleteHandler, void)                                              \
    X(userCompanyMessages, UserCompanyMutInsertMessage, UserCompanyMutInsertHandler, void)                   \
    X(userCompanyMessages, UserCompanyGetUserAllCompanyMessage, UserCompanyGetUserAllCompanyHandler,         \
      std::vector<UserCompanyVO>)                                                                            \
    X(userStoreMessages, UserStoreMutInsertMessage, UserStoreMutInsertHandler, void)                         \
    X(userStoreMessages, UserStoreGetUserAllStoreMessage, UserStoreGetUserAllStoreHandler,                   \
      std::vector<int64_t>)                                                                                  \
    X(enterpriseMessages, EnterpriseMutInsertMessage, EnterpriseMutInsertHandler, void)                      \
    X(enterpriseMessages, EnterpriseSelectListByUserIdMessage, EnterpriseSelectListByUserIdHandler,          \
      std::vector<EnterpriseEntity>)                                                                         \
    X(companyMessages, CompanyMutInsertMessage, CompanyMutInsertHandler, void)                               \
    X(companyMessages, CompanySelectByEnterpriseIdMessage, CompanySelectByEnterpriseIdHandler,               \
      std::vector<CompanyEntity>)                                                                            \
    X(companyMessages, CompanySelectByEnterpriseIdsMessage, CompanySelectByEnterpriseIdsHandler,             \
      std::vector<CompanyEntity>)                                                                            \
    X(companyAppUserMessages, CompanyAppUserSelectByEnterpriseIdCompanyIdMessage,                            \
      CompanyAppUserSelectByEnterpriseIdCompanyIdHandler, std::vector<AppUserInfoPermissionEntity>)          \
    X(storeMessages, StoreMutInsertMessage, StoreMutInsertHandler, void)                                     \
    X(storeMessages, StoreSelectByIdMessage, StoreSelectByIdHandler, std::optional<StoreEntity>)             \
    X(storeMessages, StoreSelectByCompanyIdMessage, StoreSelectByCompanyIdHandler, std::vector<StoreEntity>) \
    X(storeMessages, StoreSelectByCompanyIdsMessage, StoreSelectByCompanyIdsHandler,                         \
      std::vector<StoreEntity>)                                                                              \
    X(storeMessages, StoreUpdatePaymentListMessage, StoreUpdatePaymentListHandler, bool)                     \
    X(storeMessages, StoreGetPaymentListMessage, StoreGetPaymentListHandler, std::vector<JsonMap>)           \
    X(storeMessages, StoreQueryStoreBurdenMessage, StoreQueryStoreBurdenHandler, bool)                       \
    X(cartMessages, CartUpsertMessage, CartUpsertHandler, bool)                                              \
    X(cartMessages, CartDeleteMessage, CartDeleteHandler, bool)                                              \
    X(cartMessages, CartMarkCheckoutMessage, CartMarkCheckoutHandler, std::optional<bool>)                   \
    X(cartMessages, CartCheckoutMarkMessage, CartCheckoutMarkHandler, std::optional<JsonMap>)                \
    X(cartMessages, CartQueryAllMessage, CartQueryAllHandler, std::vector<JsonMap>)                          \
    X(cashierShiftMessages, CashierShiftQueryCurrentMessage, CashierShiftQueryCurrentHandler,                \
      std::optional<JsonMap>)                                                                                \
    X(cashierShiftMessages, CashierShiftUpsertMessage, CashierShiftUpsertHandler, std::optional<bool>)       \
    X(cashierShiftMessages, CashierShiftCloseMessage, CashierShiftCloseHandler, std::optional<bool>)         \
    X(orderMessages, OrderInsertOrderMessage, OrderInsertOrderHandler, bool)                                 \
    X(orderMessages, OrderQueryHighestNumberMessage, OrderQueryHighestNumberHandler, int64_t)                \
    X(orderMessages, OrderModifyNoteMessage, OrderModifyNoteHandler, bool)                                   \
    X(orderMessages, OrderQueryAllByStoreIdMessage, OrderQueryAllByStoreIdHandler, std::vector<JsonMap>)     \
    X(orderMessages, DatabaseSalvageQueryMessage, DatabaseSalvageQueryHandler, std::optional<JsonMap>)       \
    X(orderMessages, DamagedOrderReleaseMessage, DamagedOrderReleaseHandler, std::optional<JsonMap>)         \
    X(orderMessages, OrderQueryShiftOrdersMessage, OrderQueryShiftOrdersHandler, std::vector<std::string>)   \
    X(posConfigMessages, PosConfigQueryConfigMessage, PosConfigQueryConfigHandler, std::optional<PosConfig>) \
    X(posConfigMessages, PosConfigUpdateSalesTrendSelectorsMessage,                                          \
      PosConfigUpdateSalesTrendSelectorsHandler, void)                                                       \
    X(posConfigMessages, PosConfigUpdateSalesMetricsSelectorsMessage,                                        \
      PosConfigUpdateSalesMetricsSelectorsHandler, void)                                                     \
    X(posConfigMessages, PosConfigUpdateSalesProductFieldMessage, PosConfigUpdateSalesProductFieldHandler,   \
      void)                                                                                                  \
    X(posConfigMessages, PosConfigUpdateDateMessage, PosConfigUpdateDateHandler, void)
