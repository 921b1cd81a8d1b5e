/*
 * Pages the salesperson list from the server and keeps unfiltered pages as one JSON text per store
 * in key-value storage. When a request fails for lack of a connection, the kept text is read back,
 * filtered and cut into the same page shape, so callers handle one result type. Pages have to be
 * pulled from the first onwards for the kept list to be complete.
 */
#include "pos_module/src/repository/sales_person_list.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/json_value.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <utility>

namespace pos_module {

namespace {

// Separates a missing connection from a server that answered with an error; just the former may be
// covered up by the kept list.
bool salesPersonListOffline(const zq_http_kit::APIError& error) {
    return error.transport || error.code == zq_http_kit::kNoNetworkCode;
}

// Matches a part of the name or number in either letter case; an empty query lets everyone
// through.
bool salesPersonListMatches(const data_module::EmployeeEntity& person, const QString& query) {
    if (query.isEmpty()) return true;
    return QString::fromStdString(person.name).contains(query, Qt::CaseInsensitive) ||
           QString::fromStdString(person.number).contains(query, Qt::CaseInsensitive);
}

// No storage, no kept text and unreadable text all give an empty list, so callers need no error
// path.
QCoro::Task<std::vector<data_module::EmployeeEntity>> salesPersonListRead(int64_t storeId) {
    std::vector<data_module::EmployeeEntity> people;
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return people;
    auto reading = storage->get<QString>(QString::fromStdString(keptSalesPersonKey(storeId)));
    const auto text = co_await std::move(reading);
    if (!text) co_return people;
    try {
        const auto list = zq_json_kit::Json::parse(text->toStdString());
        for (const auto& row : list) people.push_back(data_module::EmployeeEntity::fromJson(row));
    } catch (const std::exception&) {
        people.clear();  // a damaged list is no list: the next pull writes it again
    }
    co_return people;
}

QCoro::Task<> salesPersonListKeep(int64_t storeId, int64_t page,
                                  std::vector<data_module::EmployeeEntity> pulled) {
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return;
    std::vector<data_module::EmployeeEntity> people;
    // Page 1 starts from an empty list and thereby replaces the kept one; later pages are merged
    // into what is there.
    if (page > 1) {
        auto reading = salesPersonListRead(storeId);
        people = co_await std::move(reading);
    }
    for (auto& person : pulled) {
        // Sameness is EmployeeEntity's own equality. A match is overwritten in place, so the order
        // holds: kept A, B and pulled B, C give A, B, C.
        const auto same = std::find(people.begin(), people.end(), person);
        if (same != people.end())
            *same = std::move(person);
        else
            people.push_back(std::move(person));
    }
    zq_json_kit::Json list = zq_json_kit::Json::array();
    for (const auto& person : people) list.push_back(person.toJson());
    auto writing = storage->setValue(QString::fromStdString(keptSalesPersonKey(storeId)),
                                     QVariant(QString::fromStdString(list.dump())));
    co_await std::move(writing);
}

}  // namespace

std::string keptSalesPersonKey(int64_t storeId) {
    return "sales_person_list_" + std::to_string(storeId);
}

data_module::PageEntity<data_module::EmployeeEntity> keptSalesPersonPage(
    const std::vector<data_module::EmployeeEntity>& people, int64_t page, const std::string& query) {
    const QString wanted = QString::fromStdString(query).trimmed();
    std::vector<data_module::EmployeeEntity> found;
    for (const auto& person : people)
        if (salesPersonListMatches(person, wanted)) found.push_back(person);
    const int64_t size = kPersonElectPageSize;
    const int64_t total = static_cast<int64_t>(found.size());
    // Pages count from 1, and a page below 1 starts at row 0 too. If the size were 20, page 3 of
    // 45 matches would start at 40 and hold rows 40 to 44.
    const int64_t first = std::max<int64_t>(page - 1, 0) * size;
    data_module::PageEntity<data_module::EmployeeEntity> result;
    for (int64_t at = first; at < std::min(total, first + size); ++at)
        result.data.push_back(found[static_cast<size_t>(at)]);
    result.total = total;
    result.size = size;
    result.current = page;
    // Rounds up: at a size of 20, 45 matches give 64 / 20 = 3 pages, and no matches give 0.
    result.pages = (total + size - 1) / size;
    return result;
}

QCoro::Task<std::vector<data_module::EmployeeEntity>> keptSalesPersons() {
    auto reading = salesPersonListRead(sessionStoreId());
    co_return co_await std::move(reading);
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::EmployeeEntity>>> salesPersonPage(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query) {
    // Read once before the await, so the pulled page is kept under the store it was asked for even
    // if the session's store changes meanwhile.
    const int64_t storeId = sessionStoreId();
    // A blank query counts as none. Filtered pages are not kept, since a first page of matches
    // would replace the full list.
    const bool unfiltered = !query || QString::fromStdString(*query).trimmed().isEmpty();
    auto asking = personElect(api, page, query);
    auto answer = co_await std::move(asking);
    if (answer.isRight()) {
        if (unfiltered && answer.right()) {
            const auto& data = answer.right()->data;
            // The rows are copied because the answer itself is still returned to the caller.
            auto keeping = salesPersonListKeep(storeId, page, {data.begin(), data.end()});
            co_await std::move(keeping);
        }
        co_return answer;
    }
    if (!salesPersonListOffline(answer.left())) co_return answer;
    auto reading = salesPersonListRead(storeId);
    const auto kept = co_await std::move(reading);
    // With nothing kept the original error is returned. A kept list in which nobody matches the
    // query gives a successful, empty page instead.
    if (kept.empty()) co_return answer;
    co_return PosApiResult<data_module::PageEntity<data_module::EmployeeEntity>>(
        core_module::Right(std::optional(keptSalesPersonPage(kept, page, query.value_or(std::string())))));
}

}  // namespace pos_module
