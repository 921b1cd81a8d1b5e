#pragma once

#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace erp_module {

// The five choices of the customer filter: status, price tiers, approval, order and visit activity.
struct CustomerFilterChoice {
    std::optional<bool> state;
    std::vector<int64_t> priceGradeIds;
    std::optional<int64_t> auditStatus;
    std::optional<int64_t> orderPlace;
    std::optional<int64_t> visit;
    bool operator==(const CustomerFilterChoice&) const = default;
};

// "Filter" of the customer list: status, approval, price tier (only with grades to offer), order
// and visit activity chips. It edits a copy; Reset clears the copy, Confirm hands it over and closes.
class CustomerFilterBottomSheet : public ErpFilterSheet<CustomerFilterChoice> {
    Q_OBJECT
public:
    struct Params {
        std::optional<bool> state;
        std::optional<int64_t> auditStatus;
        std::optional<std::vector<int64_t>> priceGradeIds;
        std::optional<std::vector<PriceGradeEntity>> priceGrades;
        std::optional<int64_t> orderPlace;
        std::optional<int64_t> visit;
        std::function<void(CustomerFilterChoice)> onConfirm;
    };

    explicit CustomerFilterBottomSheet(Params params, QWidget* parent = nullptr);

    // In its bottom-sheet frame with the Reset and Confirm footer, over the current page.
    static void show(Params params);

    PavuChipSelector<int64_t>* statusChips() const { return status_; }
    PavuChipSelector<int64_t>* approvalChips() const { return approval_; }
    // Null without grades to offer.
    PavuChipSelector<int64_t>* priceTierChips() const { return priceTier_; }
    PavuChipSelector<int64_t>* orderChips() const { return order_; }
    PavuChipSelector<int64_t>* visitChips() const { return visit_; }

private:
    void render() override;

    PavuChipSelector<int64_t>* status_ = nullptr;
    PavuChipSelector<int64_t>* approval_ = nullptr;
    PavuChipSelector<int64_t>* priceTier_ = nullptr;
    PavuChipSelector<int64_t>* order_ = nullptr;
    PavuChipSelector<int64_t>* visit_ = nullptr;
};

}  // namespace erp_module
