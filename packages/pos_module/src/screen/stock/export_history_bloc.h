#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/export_history_entity.h"
#include "pos_module/src/screen/stock/export_history_download.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// The export tasks' status names by status code, in the server's order.
using ExportStatusNames = std::vector<std::pair<std::string, std::string>>;

// The name of a status code, and the code of a name: the first matching entry; none in an empty map.
std::optional<std::string> exportStatusName(const std::optional<ExportStatusNames>& names,
                                            const std::string& code);
std::optional<std::string> exportStatusCode(const std::optional<ExportStatusNames>& names,
                                            const std::string& name);

// What a copy of the state changes; every field left out keeps its value, except the page
// status, which a copy without one leaves absent.
struct ExportHistoryChanges {
    std::optional<int64_t> totalSize;
    std::optional<core_module::DataLoadingStatus> pageStatus;
    std::optional<std::vector<data_module::ExportHistoryEntity>> data;
    std::optional<core_module::PlutoColumnList> columnList;
    std::optional<QList<QVariantMap>> rowsMaps;
    std::optional<ExportStatusNames> downLoadType;
};

struct ExportHistoryState {
    std::optional<int64_t> totalSize;
    std::optional<core_module::DataLoadingStatus> pageStatus = core_module::DataLoadingStatus::initial;
    std::optional<std::vector<data_module::ExportHistoryEntity>> data;
    core_module::PlutoColumnList columnList;
    std::optional<QList<QVariantMap>> rowsMaps;
    std::optional<ExportStatusNames> downLoadType;

    ExportHistoryState copyWith(ExportHistoryChanges changes) const;
    bool operator==(const ExportHistoryState&) const = default;
};

struct ExportHistorySearchEvent {
    std::optional<std::string> fileName;
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
};

// "Download" of the row at `index` of the shown page.
struct ExportHistoryDownloadEvent {
    int index = 0;
};

struct ExportHistoryDownloadTypeEvent {
    ExportStatusNames names;
};

using ExportHistoryEvent =
    std::variant<ExportHistorySearchEvent, ExportHistoryDownloadEvent, ExportHistoryDownloadTypeEvent>;

// The user's export tasks: the status names first (asked at most twice), then page 1 without
// filters; a finished task's file is saved where the user chooses.
class ExportHistoryBloc : public core_module::BaseBloc<ExportHistoryEvent, ExportHistoryState> {
public:
    static constexpr int64_t kPageSize = 20;
    static constexpr int kMaxStatusAttempts = 3;

    explicit ExportHistoryBloc(ExportSaveLocation saveLocation = exportSaveDialog());
    ~ExportHistoryBloc() override;

    int64_t page() const { return page_; }
    void setPage(int64_t page) { page_ = page; }
    int statusAttempts() const { return statusAttempts_; }

private:
    QCoro::Task<> start();
    QCoro::Task<> search(const ExportHistorySearchEvent& event);
    QCoro::Task<> download(const ExportHistoryDownloadEvent& event);
    void takeStatusNames(const ExportHistoryDownloadTypeEvent& event);
    // The table's seven columns; the operation cell of a row asks for its download.
    core_module::PlutoColumnList columns();

    ExportSaveLocation saveLocation_;
    int64_t page_ = 1;
    int statusAttempts_ = 0;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
