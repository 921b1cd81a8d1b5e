#include "data_module/src/db/table/enterprise/member_table.h"

#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/db/table/enterprise/existing_member_index.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "data_module/src/db/table/list_ext.h"
#include "data_module/src/entity/member_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

#include <set>

namespace data_module {

const std::string_view MemberTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `member` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `store_name` Text,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `company_name` Text,\n"
    "  `member_id` INTEGER,\n"
    "  `number` Text,\n"
    "  `name` Text NOT NULL,\n"
    "  `head` Text,\n"
    "  `phone` Text NOT NULL,\n"
    "  `email` Text,\n"
    "  `gender` INTEGER,\n"
    "  `birthday` Text,\n"
    "  `vat_no` Text,\n"
    "  `level` INTEGER,\n"
    "  `level_name` Text,\n"
    "  `register_date` Text DEFAULT CURRENT_TIMESTAMP,\n"
    "  `last_order_time` Text,\n"
    "  `status` INTEGER DEFAULT 1,\n"
    "  `country_id` INTEGER,\n"
    "  `country_code` Text,\n"
    "  `country_name` Text,\n"
    "  `home_address` Text,\n"
    "  `user_name` Text,\n"
    "  `user_id` Text,\n"
    "  `actual` Text,\n"
    "  `publish_status` INTEGER DEFAULT 0,\n"
    "  `allow_partial_payment` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

using zq_database_kit::ConflictAlgorithm;
using zq_database_kit::Database;
using zq_database_kit::DbRow;
using zq_database_kit::DbValue;

namespace {

// Column and the key the entity reads it back under.
const std::vector<std::pair<const char*, const char*>> kMemberColumnKeys = {
    {"store_id", "storeId"},
    {"store_name", "storeName"},
    {"member_id", "id"},
    {"id", "dbID"},
    {"number", "number"},
    {"name", "name"},
    {"head", "head"},
    {"phone", "phone"},
    {"email", "email"},
    {"gender", "gender"},
    {"birthday", "birthday"},
    {"register_date", "registerDate"},
    {"level", "level"},
    {"level_name", "levelName"},
    {"vat_no", "vatNo"},
    {"last_order_time", "lastOrderTime"},
    {"status", "status"},
    {"country_id", "countryId"},
    {"country_code", "countryCode"},
    {"country_name", "countryName"},
    {"home_address", "homeAddress"},
    {"user_name", "userName"},
    {"user_id", "userId"},
    {"actual", "actual"},
    {"allow_partial_payment", "allowPartialPayment"},
};

// What a pull may change in a row that holds a local change not uploaded yet.
const std::vector<const char*> kServerOwnedMemberColumns = {
    "actual",        "user_id", "user_name", "last_order_time",
    "register_date", "status",  "number",    "allow_partial_payment"};

const DbRow* storedMemberRow(const ExistingMemberIndex& index, const MemberEntity& member) {
    const DbRow* stored = member.id ? index.byMemberId(*member.id) : nullptr;
    if (!stored && !member.phone.empty()) stored = index.byPhone(member.phone);
    return stored;
}

bool memberIdIsEmpty(const DbValue& memberId) {
    return memberId.isNull() || (memberId.isText() && memberId.toText()->empty());
}

// Adds the write of one pulled member to the chunk's batch.
void addPulledMemberWrite(zq_database_kit::Batch& batch, const ExistingMemberIndex& index,
                          const MemberEntity& member, DbRow values) {
    const DbRow* stored = storedMemberRow(index, member);
    const std::string table(MemberTable::kName);
    if (!stored) {
        values.set("publish_status", 1);
        batch.insert(table, std::move(values), ConflictAlgorithm::replace);
        return;
    }
    const auto rowId = stored->value("id");
    if (stored->value("publish_status").toInt() == 0) {
        DbRow serverOwned;
        for (const char* column : kServerOwnedMemberColumns) serverOwned.set(column, values.value(column));
        if (memberIdIsEmpty(stored->value("member_id"))) serverOwned.set("member_id", member.id);
        batch.update(table, std::move(serverOwned), "id = ?", {rowId}, ConflictAlgorithm::replace);
        return;
    }
    values.set("publish_status", 1);
    batch.update(table, std::move(values), "id = ?", {rowId}, ConflictAlgorithm::replace);
}

}  // namespace

DbRow MemberTable::toRow(const MemberEntity& member, const std::string& companyId,
                         const std::string& companyName) {
    return DbRow{{"store_id", member.storeId},
                 {"store_name", member.storeName},
                 {"company_id", companyId},
                 {"company_name", companyName},
                 {"member_id", member.id},
                 {"number", member.number},
                 {"name", member.name},
                 {"head", member.head},
                 {"phone", member.phone},
                 {"email", member.email},
                 {"gender", member.gender},
                 {"birthday", member.birthday},
                 {"register_date", member.registerDate},
                 {"level", member.level},
                 {"level_name", member.levelName},
                 {"vat_no", member.vatNo},
                 {"last_order_time", member.lastOrderTime},
                 {"status", member.status == false ? 0 : 1},
                 {"country_id", member.countryId},
                 {"country_code", member.countryCode},
                 {"country_name", member.countryName},
                 {"home_address", member.homeAddress},
                 {"user_name", member.userName},
                 {"user_id", member.userId},
                 {"actual", member.actual},
                 {"allow_partial_payment", member.allowPartialPayment}};
}

MemberEntity MemberTable::fromRow(const DbRow& row) {
    auto map = accountRowMap(row, kMemberColumnKeys);
    map["status"] = row.value("status").toInt() != 0;
    return MemberEntity::fromJson(map);
}

ExistingMemberIndex MemberTable::findExisting(Database& txn, const std::string& companyId,
                                              const std::vector<MemberEntity>& members) {
    std::set<int64_t> ids;
    std::set<std::string> phones;
    for (const auto& member : members) {
        if (member.id) ids.insert(*member.id);
        if (!member.phone.empty()) phones.insert(member.phone);
    }
    if (ids.empty() && phones.empty()) return ExistingMemberIndex::empty();

    auto marks = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
        return text;
    };
    std::vector<std::string> conditions;
    zq_database_kit::QueryOptions options;
    options.whereArgs.emplace_back(companyId);
    if (!ids.empty()) {
        conditions.push_back("member_id IN (" + marks(ids.size()) + ")");
        for (auto id : ids) options.whereArgs.emplace_back(id);
    }
    if (!phones.empty()) {
        conditions.push_back("phone IN (" + marks(phones.size()) + ")");
        for (const auto& phone : phones) options.whereArgs.emplace_back(phone);
    }
    options.where = "company_id = ? AND (" + conditions.front() +
                    (conditions.size() > 1 ? " OR " + conditions[1] : "") + ")";
    return ExistingMemberIndex::fromRows(txn.query(kName, options));
}

bool MemberTable::upsertPulled(const std::string& companyId, const std::string& companyName,
                               const std::vector<MemberEntity>& members,
                               const std::optional<std::string>& serverTime) {
    if (members.empty()) return false;
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](Database& txn) {
            const auto chunks = ListExt::chunked(members, kChunkSize);
            // every chunk is looked up before the first write
            std::vector<ExistingMemberIndex> indexes;
            indexes.reserve(chunks.size());
            for (const auto& chunk : chunks) indexes.push_back(findExisting(txn, companyId, chunk));
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                auto batch = txn.batch();
                for (const auto& member : chunks[i])
                    addPulledMemberWrite(batch, indexes[i], member, toRow(member, companyId, companyName));
                batch.commit();
            }
            if (serverTime) SyncTimeTable::setMemberTime(txn, companyId, serverTime);
        },
        *this);
    return done;
}

}  // namespace data_module
