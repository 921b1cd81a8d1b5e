#pragma once

// The store's salesperson list for the counter: asked of the server while online, and the list
// last pulled kept per store, so a cashier offline can still choose the sale's salesperson.

#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/api/pos_api.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// The key-value key of a store's kept list.
std::string keptSalesPersonKey(int64_t storeId);

// A page of the salesperson list. Online it is the server's page; an unfiltered one is kept (the
// first page replaces the kept list, a later one adds to it). Without a connection the page is
// cut from the kept list, filtered by name or number; with nothing kept the failure is answered.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::EmployeeEntity>>> salesPersonPage(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query);

// The kept list of the session's store (empty when none is kept).
QCoro::Task<std::vector<data_module::EmployeeEntity>> keptSalesPersons();

// Page `page` (from 1) of `people` filtered by `query`, in pages of kPersonElectPageSize.
data_module::PageEntity<data_module::EmployeeEntity> keptSalesPersonPage(
    const std::vector<data_module::EmployeeEntity>& people, int64_t page, const std::string& query);

}  // namespace pos_module
