#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "zq_database_kit/src/database/db_value.h"

namespace data_module {

// The stored member rows a batch of pulled members may match, by "member_id" (rows whose
// member_id is an integer) and by "phone" (rows whose phone is a non-empty text). When rows share
// a key, the one that comes last wins.
class ExistingMemberIndex {
public:
    static ExistingMemberIndex fromRows(const std::vector<zq_database_kit::DbRow>& rows);
    static ExistingMemberIndex empty() { return {}; }

    const zq_database_kit::DbRow* byMemberId(int64_t memberId) const;
    const zq_database_kit::DbRow* byPhone(const std::string& phone) const;
    bool isEmpty() const { return byMemberId_.empty() && byPhone_.empty(); }

private:
    std::unordered_map<int64_t, zq_database_kit::DbRow> byMemberId_;
    std::unordered_map<std::string, zq_database_kit::DbRow> byPhone_;
};

}  // namespace data_module
