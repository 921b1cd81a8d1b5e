#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/carrier_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace erp_module {

// The carrier of a delivery or a shipment, from the company's whole carrier list. "+ Add" and each
// row's edit icon open the carrier editor without closing; a saved carrier (its event) reloads the
// list while the sheet stays open. A tap on a row closes with that carrier as the result.
class CarrierSelectorBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CarrierSelectorBottomSheet(QWidget* parent = nullptr);
    ~CarrierSelectorBottomSheet() override;

    static QWidget* build();
    // Over the current page; none when closed without a choice.
    static QCoro::Task<std::optional<CarrierEntity>> show();

    bool isLoading() const { return loading_; }
    const std::vector<CarrierEntity>& carriers() const { return carriers_; }
    std::vector<QWidget*> rows() const;
    // The edit icon of each row, in list order.
    std::vector<QWidget*> editButtons() const;

    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

    void choose(const CarrierEntity& carrier);
    void add();
    void edit(const CarrierEntity& carrier);

private:
    QCoro::Task<> load();
    void showBody();
    QWidget* buildRow(const CarrierEntity& carrier);

    std::vector<CarrierEntity> carriers_;
    bool loading_ = true;
    core_module::StreamSubscription subscription_;
    QWidget* body_ = nullptr;
    std::vector<QPointer<QWidget>> rows_;
    std::vector<QPointer<QWidget>> editButtons_;
};

}  // namespace erp_module
