#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace core_module {
class TextEditingController;
}

namespace pos_module {

struct RedemptionStartedEvent {};
struct RedemptionSearchEvent {
    QString keyword;  // not read: the text comes from the bloc's search field
};
struct RedemptionLoadPageEvent {
    int64_t page = 1;
};
struct RedemptionScanBarcodeEvent {
    QString barcode;
};
struct RedemptionLoadPermissionEvent {};
struct RedemptionReplaceGoodsEvent {
    data_module::GoodsEntity goods;
};
using RedemptionEvent =
    std::variant<RedemptionStartedEvent, RedemptionSearchEvent, RedemptionLoadPageEvent,
                 RedemptionScanBarcodeEvent, RedemptionLoadPermissionEvent, RedemptionReplaceGoodsEvent>;
QString redemptionEventText(const RedemptionEvent& event);

using RedemptionPagingState = core_module::PagingState<int64_t, data_module::GoodsEntity>;

struct RedemptionState {
    PAVU_STATE(RedemptionState);
    PAVU_FIELD(RedemptionPagingState, pageState){.isLoading = true};
    PAVU_FIELD(std::vector<data_module::GoodsEntity>, items);
    PAVU_FIELD(int64_t, totalCount) = 0;
    PAVU_FIELD(int64_t, currentPage) = 1;
    PAVU_FIELD(bool, isLoading) = false;
    PAVU_FIELD(std::optional<QString>, errorMessage);
    PAVU_FIELD(bool, showRedeemButton) = false;
    PAVU_FIELD(bool, showRedeemRecords) = false;
};

// Who opens the redemption dialogs; the real dialogs by default, tests record the calls.
struct RedemptionOpeners {
    std::function<void(std::optional<data_module::MemberEntity>, data_module::GoodsEntity,
                       std::optional<int64_t>)>
        normal;
    std::function<void(std::optional<data_module::MemberEntity>, data_module::GoodsEntity,
                       std::vector<std::string>)>
        serial;
};
RedemptionOpeners defaultRedemptionOpeners();

// The store's redeemable goods, a page of 20 at a time, with the search text, the scanner and
// the points and permission switches.
class RedemptionBloc : public core_module::BaseBloc<RedemptionEvent, RedemptionState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit RedemptionBloc(std::optional<data_module::MemberEntity> customer,
                            RedemptionOpeners openers = defaultRedemptionOpeners());
    ~RedemptionBloc() override;

    core_module::TextEditingController& searchController() const { return *search_; }
    const std::optional<data_module::MemberEntity>& customer() const { return customer_; }
    void setCustomer(std::optional<data_module::MemberEntity> customer) { customer_ = std::move(customer); }
    const RedemptionOpeners& openers() const { return openers_; }

private:
    QCoro::Task<> onStarted(const RedemptionStartedEvent& event);
    QCoro::Task<> onSearch(const RedemptionSearchEvent& event);
    QCoro::Task<> onLoadPage(const RedemptionLoadPageEvent& event);
    QCoro::Task<> onScanBarcode(const RedemptionScanBarcodeEvent& event);
    void onLoadPermission(const RedemptionLoadPermissionEvent& event);
    void onReplaceGoods(const RedemptionReplaceGoodsEvent& event);
    QCoro::Task<> fetchPage();

    core_module::TextEditingController* search_ = nullptr;
    std::optional<data_module::MemberEntity> customer_;
    RedemptionOpeners openers_;
    int64_t page_ = 1;
    // only the newest fetch's answer is shown: a slow older one must not overwrite it
    uint64_t fetchNumber_ = 0;
};

// The first SKU whose code contains the code, ignoring case.
std::optional<int64_t> redemptionSkuForCode(const data_module::GoodsEntity& goods, const QString& code);
// The goods list's columns at a width.
int redemptionGridColumns(int width);

}  // namespace pos_module
