#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/sync_worker/message/sync_error.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct MemberAmountEntity;
struct MemberEntity;
struct MemberPointLevelEntity;
struct MemberRedeemRecordEntity;
struct OrderCoupon;
}  // namespace data_module
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// Records per page of the member list.
inline constexpr int64_t kMemberPageSize = 20;

// The member tab's sources: the store's members in the local enterprise database (through the sync
// worker) and the selected member's figures from the server.
class MemberRepository {
public:
    template <class T>
    using Result = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

    explicit MemberRepository(std::shared_ptr<zq_http_kit::ApiService> api);

    // A page of 20 members of the signed-in company, newest first; the keyword (when given) matches
    // name or phone. An empty page when the enterprise database is not open; none when the worker
    // could not be asked or its page does not read.
    QCoro::Task<std::optional<data_module::PageEntity<data_module::MemberEntity>>> getMemberPage(
        int64_t page, std::optional<std::string> keyword);
    // The members' cumulative actual sales amounts.
    QCoro::Task<Result<std::vector<data_module::MemberAmountEntity>>> getMemberSaleActualAmount(
        std::vector<int64_t> memberIds);
    // The members' point accounts, levels, tags and balances due.
    QCoro::Task<Result<std::vector<data_module::MemberPointLevelEntity>>> loadMemberPointAccounts(
        std::vector<int64_t> memberIds);
    // A page of 20 of the member's coupons (POST "/user/posMember/coupon/page").
    QCoro::Task<Result<data_module::PageEntity<data_module::OrderCoupon>>> getMemberCouponPage(
        int64_t memberId, int64_t page);
    // The names of the products or categories a coupon applies to (POST "/user/posMember/coupon/range":
    // one "itemName" per entry of the answer's "items").
    QCoro::Task<Result<std::vector<std::string>>> getMemberCouponRange(int64_t couponId,
                                                                       int64_t itemScopeType);
    // A page of 20 of the member's point transactions, newest first.
    QCoro::Task<Result<data_module::PageEntity<data_module::MemberRedeemRecordEntity>>> pointTransactionPage(
        int64_t memberId, int64_t page);

    // The member editor's reads and writes of the local member table (company of the session).
    // A stored member by its local row id; none when missing or the worker could not be asked.
    QCoro::Task<std::optional<data_module::MemberEntity>> getMemberById(int64_t localId);
    // The stored members of those local ids in the store's order; ids no longer stored are missing.
    // Empty for no ids or when the worker could not be asked.
    QCoro::Task<std::vector<data_module::MemberEntity>> getMembersByIds(std::vector<int64_t> localIds);
    // Whether the company has a member with that customer number / phone; no answer counts as no.
    QCoro::Task<bool> existsByNumber(std::string number);
    QCoro::Task<bool> existsByPhone(std::string phone);
    // Stores the member unpublished: the new row id of a new member, the rows changed of a stored
    // one. The worker's failure (type "MemberPhoneExistException" for a new member whose phone is
    // known) on the left.
    QCoro::Task<core_module::Either<data_module::SyncError, int64_t>> insertOrUpdate(
        data_module::MemberEntity member, std::string companyName);
    // Sets the stored member's picture reference; false when nothing was written.
    QCoro::Task<bool> setHead(int64_t localId, std::string head);
    // POST "/user/posMember/pushMember": the member as the server now has it.
    QCoro::Task<Result<data_module::MemberEntity>> pushMember(data_module::MemberEntity member);

private:
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
