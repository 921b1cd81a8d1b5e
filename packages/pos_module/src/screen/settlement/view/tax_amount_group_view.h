#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

namespace pos_module {

// The "Tax Summary" card of the settlement's tax popup: the cart's taxes per tax, the order
// discount spread over the lines. Built anew each time the popup opens.
class TaxAmountGroupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 220;

    TaxAmountGroupView(const std::vector<data_module::SkuItem>& lines, const std::string& orderDiscountAmount,
                       QWidget* parent = nullptr);

    const QStringList& rowLabels() const { return labels_; }
    const QStringList& rowAmounts() const { return amounts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList labels_;
    QStringList amounts_;
};

}  // namespace pos_module
