#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
class ApiService;
}  // namespace zq_http_kit

namespace pos_module {

struct InventoryReportState {
    PAVU_STATE(InventoryReportState);
    PAVU_FIELD(int64_t, page) = 0;
    PAVU_FIELD(bool, hasNextPage) = true;
    PAVU_FIELD(int64_t, totalSize) = 0;
    PAVU_FIELD(bool, showZeroInventoryItem) = true;
    PAVU_FIELD(bool, showSpecifications) = true;
    PAVU_FIELD(std::optional<bool>, clickSearch);
    PAVU_FIELD(std::optional<std::vector<std::string>>, categoryIdList);
    PAVU_FIELD(std::optional<std::vector<std::string>>, brandIdList);
    PAVU_FIELD(std::optional<std::vector<data_module::InventoryReportEntity>>, data);
    PAVU_FIELD(std::optional<std::vector<data_module::CategoryBrandEntity>>, categoryData);
    PAVU_FIELD(std::optional<std::vector<data_module::CategoryBrandEntity>>, brandData);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::optional<std::string>, searchText);
    PAVU_FIELD(std::optional<core_module::PlutoColumnList>, columnList);
    PAVU_FIELD(std::optional<QList<QVariantMap>>, rowsMaps);

    QString toString() const;
};

struct InventoryReportLoadMoreEvent {
    std::optional<std::string> searchText;
};
struct InventoryReportRefreshEvent {
    std::optional<std::string> searchText;
};
struct InventoryReportFilterEvent {
    std::optional<bool> showZero;
};
struct PCInventoryReportSearchEvent {
    std::optional<std::string> itemNo;
    std::optional<std::string> itemName;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
};
struct PCInventoryReportCategoryModifyEvent {
    std::optional<std::vector<data_module::CategoryBrandEntity>> list;
};
struct PCInventoryReportBrandModifyEvent {
    std::optional<std::vector<data_module::CategoryBrandEntity>> list;
};
struct InventoryReportShowZeroEvent {
    std::optional<bool> value;
};
struct PCInventoryReportExportEvent {
    std::optional<std::string> itemNo;
    std::optional<std::string> itemName;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
};
using InventoryReportEvent =
    std::variant<InventoryReportLoadMoreEvent, InventoryReportRefreshEvent, InventoryReportFilterEvent,
                 PCInventoryReportSearchEvent, PCInventoryReportCategoryModifyEvent,
                 PCInventoryReportBrandModifyEvent, InventoryReportShowZeroEvent,
                 PCInventoryReportExportEvent>;

// The store's inventory report, page by page, for the desk table and the narrow list, with its
// filters and its export. Only the last list request started is ever shown: a new one cancels
// the one in flight.
class InventoryReportBloc : public core_module::BaseBloc<InventoryReportEvent, InventoryReportState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit InventoryReportBloc(std::function<void(const std::string&)> onOpenExportHistory);
    ~InventoryReportBloc() override;

    // The page the desk search loads; the desk pager writes it before it searches.
    int64_t page() const { return page_; }
    void setPage(int64_t page) { page_ = page; }
    // The item text and times of the last desk search, which filter changes search with again.
    const PCInventoryReportSearchEvent& lastSearch() const { return lastSearch_; }

    static int64_t pageCount(std::optional<int64_t> total);

private:
    using PageResult =
        core_module::Either<zq_http_kit::APIError,
                            std::optional<data_module::PageEntity<data_module::InventoryReportEntity>>>;

    QCoro::Task<> onLoadMore(const InventoryReportLoadMoreEvent& event);
    QCoro::Task<> onRefresh(const InventoryReportRefreshEvent& event);
    QCoro::Task<> onFilter(const InventoryReportFilterEvent& event);
    QCoro::Task<> onSearch(const PCInventoryReportSearchEvent& event);
    void onCategoryModify(const PCInventoryReportCategoryModifyEvent& event);
    void onBrandModify(const PCInventoryReportBrandModifyEvent& event);
    // The category or brand filter: the chosen entries of `list`, none for an empty list; a list
    // with nothing chosen changes nothing.
    void chooseFilterEntries(
        std::optional<std::vector<std::string>> InventoryReportState::*ids,
        std::optional<std::vector<data_module::CategoryBrandEntity>> InventoryReportState::*data,
        const std::optional<std::vector<data_module::CategoryBrandEntity>>& list);
    void onShowZero(const InventoryReportShowZeroEvent& event);
    QCoro::Task<> onExport(const PCInventoryReportExportEvent& event);

    // Loads page 1 of the narrow list with the stored search text.
    // Shows `loading` (its rows cleared) and loads the first page again.
    QCoro::Task<> reloadFirstPage(InventoryReportState loading);
    // Whether a page load failed: a cancelled one changes nothing, another shows its message.
    bool loadFailed(const PageResult& answer);
    QCoro::Task<PageResult> fetchPage(int64_t page, std::optional<std::vector<std::string>> itemNo,
                                      std::optional<std::vector<std::string>> itemName,
                                      std::optional<std::string> startTime,
                                      std::optional<std::string> endTime);
    // A changed filter searches page 1 again with the last search's text and times.
    void searchAgainFromFirstPage();

    int64_t page_ = 1;
    PCInventoryReportSearchEvent lastSearch_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag_;
    std::function<void(const std::string&)> onOpenExportHistory_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
