#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "pos_module/src/screen/list_update_type.h"
#include "pos_module/src/screen/stock/stock_order_type.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data_module {
struct DocumentTypeEntity;
struct ReservedStockEntity;
}  // namespace data_module

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// Whose reservations the window lists, and the goods it shows them for.
struct ReservedStockParameter {
    std::string goodsName;
    std::optional<std::string> specName;
    std::optional<QStringList> images;
    int64_t goodSpecificsInfoId = 0;
};

// One reservation as the list shows it.
struct ReservedStockViewModel {
    int64_t documentId = 0;
    std::string date;
    std::string orderTypeName;  // "--" for a type code without a name
    std::string documentNo;     // "--" when empty
    core_module::QuantityElement quantity;
    StockOrderType orderType = StockOrderType::unknown;
    int64_t source = 0;

    static ReservedStockViewModel from(const data_module::ReservedStockEntity& entity,
                                       const std::vector<data_module::DocumentTypeEntity>& types);
    // A sale order of the partner channel carries the channel's badge.
    bool showsChannelBadge() const { return orderType == StockOrderType::saleOrder && source == 1; }
    bool operator==(const ReservedStockViewModel&) const = default;
};

using ReservedStockPagingState = core_module::PagingState<int64_t, ReservedStockViewModel>;

struct ReservedStockState {
    PAVU_STATE(ReservedStockState);
    PAVU_FIELD(ReservedStockPagingState, pageState){.isLoading = true};
    PAVU_FIELD(int64_t, totalSize) = 0;

    // The rows of the first page, which is all the window shows.
    std::vector<ReservedStockViewModel> firstPage() const;
};

struct ReservedStockStartedEvent {};
struct ReservedStockListUpdateEvent {
    ListUpdateType updateType = ListUpdateType::refresh;
};
using ReservedStockEvent = std::variant<ReservedStockStartedEvent, ReservedStockListUpdateEvent>;

// The reservations of one goods specification, read as one large page; the document types that
// name them are asked for until they have been read once.
class ReservedStockBloc : public core_module::BaseBloc<ReservedStockEvent, ReservedStockState> {
public:
    static constexpr int64_t kPageSize = 1000;

    explicit ReservedStockBloc(ReservedStockParameter parameter);
    ~ReservedStockBloc() override;

    const ReservedStockParameter& parameter() const { return parameter_; }

private:
    struct FetchResult {
        int64_t pageKey = 1;
        bool hasNextPage = false;
        std::vector<ReservedStockViewModel> rows;
        int64_t total = 0;
    };

    void onStarted(const ReservedStockStartedEvent& event);
    QCoro::Task<> onListUpdate(const ReservedStockListUpdateEvent& event);
    QCoro::Task<std::optional<FetchResult>> fetch(ListUpdateType updateType);

    ReservedStockParameter parameter_;
    int64_t page_ = 1;
    std::shared_ptr<std::optional<std::vector<data_module::DocumentTypeEntity>>> documentTypes_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
