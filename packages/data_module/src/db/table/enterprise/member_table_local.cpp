// The member operations of the counter: members made, edited and looked up locally.

#include "data_module/src/db/table/enterprise/member_phone_exist_exception.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace data_module {

using zq_database_kit::ConflictAlgorithm;
using zq_database_kit::DbRow;
using zq_database_kit::DbValue;
using zq_database_kit::QueryOptions;

namespace {

// Page size shared by the LIMIT, the OFFSET and the page count of selectPage, so the three have to
// change together.
constexpr int64_t kMemberPageSize = 20;

// The columns a modify request may name: every column of the table but its key.
const std::set<std::string, std::less<>> kMemberWritableColumns = {"store_id",
                                                                   "store_name",
                                                                   "company_id",
                                                                   "company_name",
                                                                   "member_id",
                                                                   "number",
                                                                   "name",
                                                                   "head",
                                                                   "phone",
                                                                   "email",
                                                                   "gender",
                                                                   "birthday",
                                                                   "vat_no",
                                                                   "level",
                                                                   "level_name",
                                                                   "register_date",
                                                                   "last_order_time",
                                                                   "status",
                                                                   "country_id",
                                                                   "country_code",
                                                                   "country_name",
                                                                   "home_address",
                                                                   "user_name",
                                                                   "user_id",
                                                                   "actual",
                                                                   "publish_status",
                                                                   "allow_partial_payment",
                                                                   "created_at",
                                                                   "updated_at"};

// Turns one JSON value of a modify request into a value the database can bind. JSON null becomes
// SQL NULL and so clears the column; an array or object has no column form and throws, which stops
// updateById before its UPDATE.
DbValue memberColumnValue(const std::string& column, const json::Json& value) {
    if (value.is_null()) return nullptr;
    if (value.is_boolean()) return value.get<bool>();
    // The integer test has to come before is_number, which is true for integers too: 7 is stored
    // as the integer 7, and 7.5 falls through to the double branch.
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw std::invalid_argument("member column " + column + ": a value must be a text, number, bool or null");
}

// In SQL `=` is not true against NULL, so a NULL argument finds no row, whereas an empty text does
// find rows that hold an empty text.
bool memberRowExists(zq_database_kit::Database& db, std::string where, zq_database_kit::DbArgs args) {
    QueryOptions options;
    options.where = std::move(where);
    options.whereArgs = std::move(args);
    return db.queryFirst(MemberTable::kName, std::move(options)).has_value();
}

// Keeps the order of the rows, so an ORDER BY in the caller's query carries over to the entities.
std::vector<MemberEntity> membersOfRows(const std::vector<DbRow>& rows) {
    std::vector<MemberEntity> members;
    members.reserve(rows.size());
    for (const auto& row : rows) members.push_back(MemberTable::fromRow(row));
    return members;
}

}  // namespace

// The presence of dbID alone chooses between insert and update. The member is taken by value, so
// the change made to it below does not reach the caller. The answer has two meanings: 1 is row id
// 1 after an insert, but one changed row after an update, where 0 means that no row has that dbID.
int64_t MemberTable::insertOrUpdate(MemberEntity member, const std::string& companyId,
                                    const std::string& companyName) {
    auto& db = database();
    const bool isNew = !member.dbID.has_value();
    // The look-up does not exclude any row, so a stored member saved with its phone unchanged
    // would find itself and be refused. That is why only new members are checked.
    if (isNew && memberRowExists(db, "company_id = ? AND phone = ?", {companyId, member.phone}))
        throw MemberPhoneExistException();
    // With neither a server id nor a store id the store name is dropped. This has to happen before
    // toRow, which builds the columns that are written.
    if (!member.id && !member.storeId) member.storeName = std::nullopt;
    const DbRow built = toRow(member, companyId, companyName);
    if (isNew) {
        DbRow row = built;
        // toRow leaves this column out, so both branches set it themselves. The 0 is what makes
        // queryUnpublished return the row and keeps pulls from overwriting its local values.
        row.set("publish_status", 0);
        return db.insert(kName, row, ConflictAlgorithm::replace);
    }
    // the server id of a stored member is never overwritten from the counter
    DbRow row;
    // Leaving the column out of the UPDATE keeps what is stored; setting it to null instead would
    // erase the server id.
    for (const auto& [column, value] : built) {
        if (column != "member_id") row.set(column, value);
    }
    row.set("publish_status", 0);
    return db.update(kName, row, "id = ?", {*member.dbID}, ConflictAlgorithm::replace);
}

// Runs two queries over the same condition, one for the total and one for the rows. With 45
// matches there are (45 + 19) / 20 = 3 pages, and page 3 starts at offset 40 and holds 5 rows. No
// match gives 0 pages and an empty list.
PageEntity<MemberEntity> MemberTable::selectPage(const std::string& companyId, int64_t page,
                                                 const std::optional<std::string>& keyword) {
    auto& db = database();
    QueryOptions options;
    options.where = "company_id = ?";
    options.whereArgs = {companyId};
    if (keyword) {
        // An empty keyword gives "%%", which matches any text but not NULL, so a member with
        // neither name nor phone drops out. A % or _ typed in the keyword acts as a LIKE wildcard.
        const std::string pattern = "%" + *keyword + "%";
        // The parentheses matter: AND binds tighter than OR, so without them a phone match would
        // bring in members of other companies.
        options.where += " AND (name like ? OR phone like ?)";
        options.whereArgs.emplace_back(pattern);
        options.whereArgs.emplace_back(pattern);
    }
    // Copied before order, limit and offset are set. The count comes back as a single row, and an
    // offset of 20 would skip it and turn the total into 0.
    QueryOptions counting = options;
    counting.columns = {"count(1) AS count"};
    const auto counted = db.query(kName, counting);
    const int64_t total = counted.empty() ? 0 : counted.front().value("count").toInt().value_or(0);

    options.orderBy = "id DESC";
    options.limit = kMemberPageSize;
    options.offset = (page - 1) * kMemberPageSize;
    PageEntity<MemberEntity> result;
    result.total = total;
    result.size = kMemberPageSize;
    result.current = page;
    result.pages = (total + kMemberPageSize - 1) / kMemberPageSize;
    result.data = membersOfRows(db.query(kName, options));
    return result;
}

// Looks up by the local row id, not by member_id, and does not check the company.
std::optional<MemberEntity> MemberTable::findById(int64_t id) {
    QueryOptions options;
    options.where = "id = ?";
    options.whereArgs = {id};
    const auto row = database().queryFirst(kName, std::move(options));
    if (!row) return std::nullopt;
    return fromRow(*row);
}

std::vector<MemberEntity> MemberTable::queryUnpublished(const std::string& companyId) {
    QueryOptions options;
    options.where = "company_id = ? AND publish_status = ?";
    options.whereArgs = {companyId, 0};
    // the row id breaks ties of members saved within the same second
    options.orderBy = "created_at DESC, id DESC";
    return membersOfRows(database().query(kName, options));
}

// The ids are bound one by one: 4, 9, 4 builds "id IN (?,?,?)". The result need not line up with
// the list, since a repeated id gives its row once, an unknown id gives nothing, and no order is
// asked for.
std::vector<MemberEntity> MemberTable::selectByIds(const std::vector<int64_t>& ids) {
    if (ids.empty()) return {};
    QueryOptions options;
    std::string marks;
    for (const auto id : ids) {
        marks += marks.empty() ? "?" : ",?";
        options.whereArgs.emplace_back(id);
    }
    options.where = "id IN (" + marks + ")";
    return membersOfRows(database().query(kName, options));
}

// Builds the whole row first and writes last, so a bad name or value throws with nothing changed.
// Column names can't be bound as SQL parameters, hence the check against the fixed set. Unlike
// insertOrUpdate, this does not mark the row unpublished: publish_status changes only when the
// values name it.
int MemberTable::updateById(int64_t id, const JsonMap& values) {
    DbRow row;
    for (const auto& [column, value] : values.json().items()) {
        if (!kMemberWritableColumns.contains(column))
            throw std::invalid_argument("member has no column " + column);
        row.set(column, memberColumnValue(column, value));
    }
    // An UPDATE needs at least one column to set, so empty values end here with 0, the same answer
    // as for an unknown id.
    if (row.empty()) return 0;
    return database().update(kName, row, "id = ?", {id});
}

// With 8 as the highest id this answers 9. On an empty table MAX(id) is NULL and NULL + 1 stays
// NULL, so a row does come back and value_or supplies the 0. Nothing is reserved: two calls with
// no insert between them give the same number.
int64_t MemberTable::nextId() {
    QueryOptions options;
    options.columns = {"MAX(id) + 1 AS next_id"};
    const auto rows = database().query(kName, options);
    if (rows.empty()) return 0;
    return rows.front().value("next_id").toInt().value_or(0);
}

// Uses the same condition by which insertOrUpdate refuses a new member, so a caller can ask
// beforehand. The same phone in another company does not count.
bool MemberTable::existByPhone(const std::string& companyId, const std::string& phone) {
    return memberRowExists(database(), "company_id = ? AND phone = ?", {companyId, phone});
}

bool MemberTable::existByNumber(const std::string& companyId, const std::string& number) {
    return memberRowExists(database(), "company_id = ? AND number = ?", {companyId, number});
}

}  // namespace data_module
