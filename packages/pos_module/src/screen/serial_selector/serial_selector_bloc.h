#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/serial_selector/selected_serials.h"
#include "pos_module/src/screen/serial_selector/serial_selector_event.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/screen/serial_selector/serial_selector_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class NumberPaginatorController;
}

namespace data_module {
struct GoodsEntity;
}

namespace pos_module {

class GoodsRepository;

// The serial-number selector: pages of six serial numbers of a product, read from the server while
// the company's stock verification applies and from the local store database otherwise. The
// choice is kept across pages and searches; confirming answers one cart line per SKU.
class SerialSelectorBloc : public core_module::BaseBloc<SerialSelectorEvent, SerialSelectorState> {
public:
    static constexpr int64_t kPageSize = 6;

    using Lines = std::vector<data_module::SkuItem>;

    struct Options {
        std::function<void(const QString&)> toast;  // default: the shared toast
    };

    explicit SerialSelectorBloc(std::shared_ptr<const SerialSelectorQuery> query);
    SerialSelectorBloc(std::shared_ptr<const SerialSelectorQuery> query, Options options);
    ~SerialSelectorBloc() override;

    // The desktop layout's page bar; a search moves it to its first page and notifies it.
    void attachPageController(core_module::NumberPaginatorController* controller);
    // Called once with the confirmed lines; the dialog closes with them.
    void setOnConfirmed(std::function<void(Lines)> onConfirmed) { onConfirmed_ = std::move(onConfirmed); }

    const SerialSelectorQuery& query() const { return *query_; }
    const std::string& keyword() const { return keyword_; }
    int64_t pageIndex() const { return pageIndex_; }
    bool useServerQuery() const { return useServerQuery_; }
    const std::vector<std::string>& excludedSerials() const { return excludedSerials_; }
    const SelectedSerials& selectedSerials() const { return selectedSerials_; }
    const std::optional<data_module::GoodsEntity>& goods() const;

private:
    void preselectFromCart();
    void collectExcludedSerials();

    QCoro::Task<> initial(const SerialSelectorInitialEvent& event);
    void handleSelected(const SerialSelectedEvent& event);
    void handleToggleAll(const SerialSelectorToggleAllEvent& event);
    void handleTogglePreSaleItem(const SerialSelectorTogglePreSaleItemEvent& event);
    void handleSearch(const SerialSelectorSearchEvent& event);
    QCoro::Task<> handleData(const SerialSelectorLoadData& event);
    void onUpdatePageIndex(const SerialSelectorUpdatePageIndex& event);
    void onDelete(const SerialSelectorDeleteEvent& event);
    QCoro::Task<> onConfirm(const SerialSelectorConfirm& event);

    bool passesSkuCheck(const SerialItem& item) const;
    // The loaded pages with every row of the serial set to `selected`.
    SerialPagingState markedPages(const std::string& serial, bool selected) const;
    QCoro::Task<Lines> buildLines();
    void finish(Lines lines);
    void toast(const QString& text) const;

    std::shared_ptr<const SerialSelectorQuery> query_;
    Options options_;
    std::shared_ptr<GoodsRepository> goodsRepository_;
    std::shared_ptr<std::optional<data_module::GoodsEntity>> goods_;
    SelectedSerials selectedSerials_;
    std::string keyword_;
    int64_t pageIndex_ = 1;
    int64_t pageSize_ = kPageSize;
    std::vector<std::string> excludedSerials_;
    QPointer<core_module::NumberPaginatorController> pageController_;
    bool useServerQuery_ = false;
    std::function<void(Lines)> onConfirmed_;
    // Handlers check it after every wait: the bloc may be gone when the answer comes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
