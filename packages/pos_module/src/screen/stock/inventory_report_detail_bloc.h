#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "pos_module/src/screen/stock/inventory_report_parameter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

using InventoryOperationTypes = std::vector<std::pair<std::string, std::string>>;

// The value of the entry under `key`; none when no entry has it or the map is empty.
std::optional<std::string> lookupValueByKey(const InventoryOperationTypes& map, const std::string& key);

// A copy cannot clear a field: an answer without a page keeps the previous total and rows.
struct InventoryReportDetailState {
    std::optional<int64_t> totalSize;
    std::optional<data_module::InventoryReportDetailEntity> entity;
    std::optional<std::vector<data_module::InventoryReportDetailFormPcEntity>> pcEntity;
    std::optional<std::vector<data_module::DocumentTypeEntity>> documentTypeList;
    std::optional<InventoryOperationTypes> operationType;
    std::optional<core_module::DataLoadingStatus> pageStatus;
    std::optional<core_module::PlutoColumnList> columnList;
    std::optional<QList<QVariantMap>> rowsMaps;
    bool operator==(const InventoryReportDetailState&) const = default;
};

struct InventoryReportDetailSearchEvent {
    std::optional<std::string> number;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    std::optional<std::string> type;
    std::optional<std::string> operationType;  // the display text of the chosen operation type
};

// The stock movements of one row: the document and operation types first (at most two rounds
// when they fail), then page 1 without filters.
class InventoryReportDetailBloc
    : public core_module::BaseBloc<InventoryReportDetailSearchEvent, InventoryReportDetailState> {
public:
    static constexpr int64_t kPageSize = 20;
    static constexpr int kMaxInitAttempts = 3;

    explicit InventoryReportDetailBloc(InventoryReportParameter parameter);
    ~InventoryReportDetailBloc() override;

    int64_t page() const { return page_; }
    void setPage(int64_t page) { page_ = page; }
    const InventoryReportParameter& parameter() const { return parameter_; }
    int initAttempts() const { return initAttempts_; }

private:
    QCoro::Task<> startChain();
    QCoro::Task<bool> loadDocumentTypes();
    QCoro::Task<bool> loadOperationTypes();
    QCoro::Task<> onSearch(const InventoryReportDetailSearchEvent& event);

    InventoryReportParameter parameter_;
    int64_t page_ = 1;
    int initAttempts_ = 0;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
