#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/receipt_status.h"
#include "pos_module/src/screen/list_update_type.h"
#include "pos_module/src/screen/receive/model/receipt_model.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace core_module {
class NumberPaginatorController;
template <class T>
class BehaviorSubject;
}  // namespace core_module

namespace pos_module {

using ReceiptPagingState = core_module::PagingState<int64_t, ReceiptModel>;

// A read-only column of the receiving table.
struct ReceiptTableColumn {
    QString field;
    QString title;
    int flex = 0;
    bool pinnedEnd = false;  // the operation column stays at the right edge
};
std::vector<ReceiptTableColumn> receiptTableColumns();

// Equality sees the columns by their presence and the paged list by its keys, flags and count of
// items: the rows' content compares through rowsMaps.
struct ReceiptListState {
    PAVU_STATE_OWN_EQUALITY(ReceiptListState);
    PAVU_FIELD(int64_t, totalOrdersNum) = 0;
    PAVU_FIELD(int64_t, submittedNum) = 0;
    PAVU_FIELD(int64_t, approvedNum) = 0;
    PAVU_FIELD(int64_t, inTransitNum) = 0;
    PAVU_FIELD(int64_t, completedNum) = 0;
    PAVU_FIELD(ReceiptPagingState, pagingState){.isLoading = true};
    PAVU_FIELD(int64_t, totalSize) = 0;
    PAVU_FIELD(std::optional<std::vector<ReceiptTableColumn>>, columnList);
    PAVU_FIELD(std::optional<std::vector<nlohmann::ordered_json>>, rowsMaps);

    bool operator==(const ReceiptListState& other) const;
    QString toString() const;
};

struct ReceiptRefreshStatisticsEvent {
    bool operator==(const ReceiptRefreshStatisticsEvent&) const = default;
    QString toString() const;
};
struct ReceiptPageIndexEvent {
    int64_t page = 1;
    bool operator==(const ReceiptPageIndexEvent&) const = default;
    QString toString() const;
};
struct ReceiptSearchEvent {
    std::optional<std::string> keyword;
    std::optional<data_module::ReceiptStatus> status;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    bool operator==(const ReceiptSearchEvent&) const = default;
    QString toString() const;
};
struct ReceiptListUpdateEvent {
    ListUpdateType type = ListUpdateType::refresh;
    bool operator==(const ReceiptListUpdateEvent&) const = default;
    QString toString() const;
};
using ReceiptListEvent = std::variant<ReceiptRefreshStatisticsEvent, ReceiptPageIndexEvent,
                                      ReceiptSearchEvent, ReceiptListUpdateEvent>;

// Fired after a transfer order has been received.
struct TransferOrderReceivedEvent {};

// The store's transfer orders, page by page, with the counts per status. One per list on screen.
class ReceiptListBloc : public core_module::BaseBloc<ReceiptListEvent, ReceiptListState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit ReceiptListBloc(
        std::optional<data_module::ReceiptStatus> status = std::nullopt,
        core_module::BehaviorSubject<std::optional<std::string>>* searchSubject = nullptr);
    ~ReceiptListBloc() override;

    // The desktop page bar's controller; searches and receipts move it back to page 1.
    void attachPageController(core_module::NumberPaginatorController* controller);

    int64_t pageIndex() const { return pageIndex_; }

private:
    struct PageResult {
        bool ok = false;
        bool stale = false;  // a newer load started meanwhile
        int64_t page = 1;
        int64_t total = 0;
        bool hasNext = false;
        std::vector<ReceiptModel> models;
    };

    QCoro::Task<PageResult> loadPage(ListUpdateType type);
    QCoro::Task<> onRefreshStatisticsData(const ReceiptRefreshStatisticsEvent& event);
    QCoro::Task<> onUpdatePageIndex(const ReceiptPageIndexEvent& event);
    QCoro::Task<> onSearch(const ReceiptSearchEvent& event);
    QCoro::Task<> onUpdateList(const ReceiptListUpdateEvent& event);
    void backToFirstPage();

    std::optional<data_module::ReceiptStatus> status_;
    std::string keyword_;
    int64_t pageIndex_ = 1;
    std::optional<QDate> startDate_;
    std::optional<QDate> endDate_;
    QPointer<core_module::NumberPaginatorController> pageController_;
    int64_t loadNumber_ = 0;
};

}  // namespace pos_module
