#include "data_module/src/db/table/enterprise/existing_member_index.h"

namespace data_module {

ExistingMemberIndex ExistingMemberIndex::fromRows(const std::vector<zq_database_kit::DbRow>& rows) {
    ExistingMemberIndex index;
    for (const auto& row : rows) {
        const auto memberId = row.value("member_id");
        if (memberId.isInt()) index.byMemberId_.insert_or_assign(*memberId.toInt(), row);
        const auto phone = row.value("phone");
        if (phone.isText() && !phone.toText()->empty()) index.byPhone_.insert_or_assign(*phone.toText(), row);
    }
    return index;
}

const zq_database_kit::DbRow* ExistingMemberIndex::byMemberId(int64_t memberId) const {
    const auto found = byMemberId_.find(memberId);
    return found == byMemberId_.end() ? nullptr : &found->second;
}

const zq_database_kit::DbRow* ExistingMemberIndex::byPhone(const std::string& phone) const {
    const auto found = byPhone_.find(phone);
    return found == byPhone_.end() ? nullptr : &found->second;
}

}  // namespace data_module
