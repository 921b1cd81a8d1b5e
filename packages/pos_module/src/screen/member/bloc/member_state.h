#pragma once

#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The tab of the member profile being shown.
enum class MemberTabStatus { info, record, pointRecord, coupon };

using MemberPointsById = std::map<int64_t, std::optional<data_module::MemberPoint>>;
using MemberLevelsById = std::map<int64_t, std::optional<data_module::MemberLevel>>;
using MemberTagsById = std::map<int64_t, std::optional<std::vector<data_module::MemberTag>>>;
using MemberBalanceDuesById = std::map<int64_t, std::optional<std::string>>;

// The member tab: a page of the member list, the selected member and what was loaded for it.
// Maps are keyed by the members' server ids.
struct MemberState {
    PAVU_STATE(MemberState);
    PAVU_FIELD(std::vector<data_module::MemberEntity>, memberList);
    PAVU_FIELD(int64_t, memberTotal) = 0;
    PAVU_FIELD(int64_t, memberPage) = 0;  // as requested; the first load asks for 0
    PAVU_FIELD(std::vector<data_module::OrderEntity>, orderList);
    PAVU_FIELD(int64_t, orderTotal) = 0;
    PAVU_FIELD(int64_t, orderPage) = 1;
    PAVU_FIELD(std::optional<data_module::MemberEntity>, selectedMember);
    PAVU_FIELD(std::string, amount) = "0";  // cumulative actual sales, decimal text
    PAVU_FIELD(MemberPointsById, memberPoints);
    PAVU_FIELD(MemberLevelsById, memberLevels);
    PAVU_FIELD(MemberTagsById, memberTags);
    PAVU_FIELD(MemberBalanceDuesById, memberBalanceDues);
    PAVU_FIELD(MemberTabStatus, status) = MemberTabStatus::info;
    PAVU_FIELD(std::vector<data_module::MemberRedeemRecordEntity>, redeemRecordList);
    PAVU_FIELD(int64_t, redeemRecordTotal) = 0;
    PAVU_FIELD(int64_t, redeemRecordPage) = 1;
    PAVU_FIELD(bool, showMemberPoint) = false;  // the store uses points

    // "MemberState(memberList: [...], memberTotal: 0, ...)": every field in order; records as their
    // JSON, maps entry by entry.
    QString toString() const;
};

QString memberTabStatusName(MemberTabStatus status);

}  // namespace pos_module
