#pragma once

#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/order_entity.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The tab of the member profile being shown.
enum class MemberTabStatus { info, record, pointRecord, coupon };

// The member tab: a page of the member list, the selected member and what was loaded for it.
// Maps are keyed by the members' server ids.
struct MemberState {
    std::vector<data_module::MemberEntity> memberList;
    int64_t memberTotal = 0;
    int64_t memberPage = 0;  // as requested; the first load asks for 0
    std::vector<data_module::OrderEntity> orderList;
    int64_t orderTotal = 0;
    int64_t orderPage = 1;
    std::optional<data_module::MemberEntity> selectedMember;
    std::string amount = "0";  // cumulative actual sales, decimal text
    std::map<int64_t, std::optional<data_module::MemberPoint>> memberPoints;
    std::map<int64_t, std::optional<data_module::MemberLevel>> memberLevels;
    std::map<int64_t, std::optional<std::vector<data_module::MemberTag>>> memberTags;
    std::map<int64_t, std::optional<std::string>> memberBalanceDues;
    MemberTabStatus status = MemberTabStatus::info;
    std::vector<data_module::MemberRedeemRecordEntity> redeemRecordList;
    int64_t redeemRecordTotal = 0;
    int64_t redeemRecordPage = 1;
    bool showMemberPoint = false;  // the store uses points

    // "MemberState(memberList: [...], memberTotal: 0, ...)": every field in order; records as their JSON.
    QString toString() const;
    bool operator==(const MemberState&) const = default;
};

QString memberTabStatusName(MemberTabStatus status);

}  // namespace pos_module
