#pragma once

#include "core_module/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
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
    QCoro::Task<std::optional<data_module::PageEntity<data_module::MemberEntity>>> selectPage(
        int64_t page, std::optional<std::string> keyword);
    // The members' cumulative actual sales amounts.
    QCoro::Task<Result<std::vector<data_module::MemberAmountEntity>>> getMemberSaleActualAmount(
        std::vector<int64_t> memberIds);
    // The members' point accounts, levels, tags and balances due.
    QCoro::Task<Result<std::vector<data_module::MemberPointLevelEntity>>> loadMemberPointAccounts(
        std::vector<int64_t> memberIds);
    // A page of 20 of the member's point transactions, newest first.
    QCoro::Task<Result<data_module::PageEntity<data_module::MemberRedeemRecordEntity>>> pointTransactionPage(
        int64_t memberId, int64_t page);

private:
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
