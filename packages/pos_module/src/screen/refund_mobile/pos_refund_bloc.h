#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/refund_list_data_entity.h"
#include "pos_module/src/screen/pos_order/pos_order_bloc.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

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

class OrderRepository;

// What the narrow refund lists show: the refunds of the store grouped by day (records), or the
// sale orders still to refund with their lines, of which those of one order may be ticked (select).
struct PosRefundState {
    PAVU_STATE(PosRefundState);
    PAVU_FIELD(int64_t, page) = 1;  // the last page asked for, from 1
    PAVU_FIELD(bool, hasNextPage) = true;
    PAVU_FIELD(std::vector<data_module::RefundListDataEntity>, data);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::loading;
    PAVU_FIELD(std::optional<std::string>, searchText);
    PAVU_FIELD(std::optional<bool>, needGoodsItem);         // the server adds the order lines
    PAVU_FIELD(std::optional<std::string>, selectOrderId);  // the order whose lines are ticked
    PAVU_FIELD(std::optional<std::string>, serverTime);     // as the server wrote it
    PAVU_FIELD(bool, showEtims) = false;

    // "PosRefundState(page: 1, hasNextPage: true, data: [...], ...)", every field by name.
    QString toString() const;
};

struct PosRefundRefreshEvent {
    std::optional<std::string> searchText;
    std::optional<bool> needGoodsItem;
};
struct PosRefundLoadMoreEvent {
    std::optional<std::string> searchText;
    std::optional<bool> needGoodsItem;
};
struct PosRefundSelectGoodsEvent {
    std::string orderId;
    std::optional<int64_t> goodsId;  // the line's id
    std::size_t index = 0;           // the group's place in `data`
};
struct PosRefundSelectAllGoodsEvent {
    std::string orderId;
    std::size_t index = 0;
};
struct PosRefundFilterEvent {
    OrderFilterData filter;
};
struct PosRefundServerTimeEvent {};
struct PosRefundLoadEtimsStatus {};

using PosRefundEvent = std::variant<PosRefundRefreshEvent, PosRefundLoadMoreEvent, PosRefundSelectGoodsEvent,
                                    PosRefundSelectAllGoodsEvent, PosRefundFilterEvent,
                                    PosRefundServerTimeEvent, PosRefundLoadEtimsStatus>;

// The state holder of the refund records page (isRecord) and of the refund select page. Pages of
// 20; a new page request cancels the one in flight, whose answer then neither toasts nor lands.
// Starts with page 1, the eTIMS flag and (select only) the server time; a saved refund elsewhere
// (RefreshRefundListEvent) reloads page 1 without the keyword. The owner closes it.
class PosRefundBloc : public core_module::BaseBloc<PosRefundEvent, PosRefundState> {
public:
    static constexpr int64_t kPageSize = PosOrderBloc::kPageSize;  // its bodies are the order list's

    struct Params {
        bool isRecord = false;
        std::shared_ptr<OrderRepository> repository;   // default: DI's, else one over the ApiService
        std::shared_ptr<zq_http_kit::ApiService> api;  // default: DI's
        // The "Information" dialog refusing a tick on a second order; default: CustomCommonDialog.
        std::function<void(CustomCommonDialog::Params)> showInformation;
    };

    explicit PosRefundBloc(Params params);
    ~PosRefundBloc() override;

    bool isRecord() const { return params_.isRecord; }
    const std::optional<OrderFilterData>& filter() const { return filter_; }

    // The body of page `page`: records mode as the order list's, select mode with the lines asked
    // for and only orders nothing is refunded of.
    static OrderListVo queryOf(bool isRecord, int64_t page, const PosRefundState& state,
                               const std::optional<OrderFilterData>& filter, int64_t storeId);
    // Adds a page to the groups: a refund joins the group of its day (the day's value the exact
    // sum), a sale order is a group of its own.
    static void mergePage(bool isRecord, std::vector<data_module::RefundListDataEntity>& groups,
                          const std::vector<data_module::OrderEntity>& page);
    // An unfinished, partly paid credit sale: its lines go back together, or it is cancelled.
    static bool isCreditOrderWithBalance(const data_module::RefundListDataEntity& group);

private:
    QCoro::Task<> refresh(const PosRefundRefreshEvent& event);
    QCoro::Task<> loadmore(const PosRefundLoadMoreEvent& event);
    void onSelectGoodsItem(const PosRefundSelectGoodsEvent& event);
    void onSelectAllGoodsItem(const PosRefundSelectAllGoodsEvent& event);
    void onFilter(const PosRefundFilterEvent& event);
    QCoro::Task<> serverTime(const PosRefundServerTimeEvent& event);
    QCoro::Task<> loadEtimsStatus(const PosRefundLoadEtimsStatus& event);

    using PageAnswer = core_module::Either<zq_http_kit::APIError,
                                           std::optional<data_module::PageEntity<data_module::OrderEntity>>>;
    QCoro::Task<PageAnswer> loadPage(int64_t page);
    // Whether a tick on that order is refused (another order holds ticks); shows the dialog.
    bool refusesOtherOrder(const std::string& orderId);
    // Emits the group's lines and the order they make chosen.
    void emitTicked(std::size_t index, std::vector<data_module::OrderDetailInfoList> lines,
                    const std::string& orderId);

    Params params_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag_;
    std::optional<OrderFilterData> filter_;
};

}  // namespace pos_module
