#pragma once

#include "data_module/src/entity/promotion_entity.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QVBoxLayout;

namespace pos_module {

// One item of a promotion line on the mobile refund edit page: its name and quantity and, on a
// bundle-sale line, the serial numbers chosen for it with controls to choose more and remove one.
class RefundBundleGoodsInfoCell : public QWidget {
    Q_OBJECT
public:
    struct Params {
        data_module::PromotionBundledItem item;
        std::map<int64_t, std::vector<std::string>> subSerialMap;  // item id to its chosen numbers
        int64_t promotionActType = 0;
        std::function<void(const data_module::PromotionBundledItem&)> onSelect;
        std::function<void(int64_t itemId, const std::string& serial)> onRemove;
    };

    explicit RefundBundleGoodsInfoCell(Params params, QWidget* parent = nullptr);

    // None unless the serial controls are shown.
    QWidget* selectButton() const { return select_; }
    const std::vector<QWidget*>& removeButtons() const { return removes_; }

private:
    void buildSerialControls(QVBoxLayout* column);

    Params params_;
    QWidget* select_ = nullptr;
    std::vector<QWidget*> removes_;
};

}  // namespace pos_module
