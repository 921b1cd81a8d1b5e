#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/ui/whole_list_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

namespace erp_module {

// The carrier of a delivery or a shipment, from the company's whole carrier list. "+ Add" and each
// row's edit icon open the carrier editor without closing; a saved carrier (its event) reloads the
// list while the sheet stays open. A tap on a row closes with that carrier as the result.
class CarrierSelectorBottomSheet : public WholeListSheet {
    Q_OBJECT
public:
    explicit CarrierSelectorBottomSheet(QWidget* parent = nullptr);

    static QWidget* build();
    // Over the current page; none when closed without a choice.
    static QCoro::Task<std::optional<CarrierEntity>> show();

    const std::vector<CarrierEntity>& carriers() const { return carriers_; }
    // The edit icon of each row, in list order.
    std::vector<QWidget*> editButtons() const;

    void choose(const CarrierEntity& carrier);
    void add();
    void edit(const CarrierEntity& carrier);

private:
    QCoro::Task<> load() override;
    std::vector<QWidget*> buildRows() override;
    QWidget* buildRow(const CarrierEntity& carrier);

    std::vector<CarrierEntity> carriers_;
    std::vector<QPointer<QWidget>> editButtons_;
};

}  // namespace erp_module
