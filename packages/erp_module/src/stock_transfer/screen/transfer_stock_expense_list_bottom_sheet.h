#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class TextView;
}

class QVBoxLayout;

namespace erp_module {

// The expenses of a saved document, read-only, with their total in the company currency. The
// lines carry only their type ids: the names are asked for once and show "--" until they come.
class TransferStockExpenseListBottomSheet : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int64_t kNamesPageSize = 100;

    struct Params {
        std::vector<TransferStockOrderDetailCost> costs;
        QString currencyLabel;             // shown with the total
        std::optional<std::string> total;  // the caller's own total, shown as it is
    };

    explicit TransferStockExpenseListBottomSheet(Params params, QWidget* parent = nullptr);

    // The sheet in its frame.
    static QWidget* build(Params params);
    // Over the current page; completes when it closes.
    static QCoro::Task<> show(Params params);

    // The local amounts added exactly, without rounding.
    const std::string& computedTotal() const { return computedTotal_; }
    const std::map<std::optional<int64_t>, ExpElectEntity>& expenseTypes() const { return expenseTypes_; }
    core_module::TextView* totalText() const { return total_; }
    core_module::TextView* countText() const { return count_; }
    // One per line, in the given order.
    std::vector<QWidget*> tiles() const;

    // The rate a line was converted at: its stored rate over its magnification.
    static std::string displayRate(const TransferStockOrderDetailCost& cost);

private:
    static QCoro::Task<> loadNames(QPointer<TransferStockExpenseListBottomSheet> self);
    void renderTiles();
    QWidget* buildTile(const TransferStockOrderDetailCost& cost) const;

    Params params_;
    std::string computedTotal_;
    std::map<std::optional<int64_t>, ExpElectEntity> expenseTypes_;
    core_module::TextView* total_ = nullptr;
    core_module::TextView* count_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<QPointer<QWidget>> tiles_;
};

}  // namespace erp_module
