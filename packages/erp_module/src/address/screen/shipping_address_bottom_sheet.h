#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/ui/whole_list_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

// The shipping addresses of one customer, in server order. A tap on an address closes with it;
// "+ Add" and the edit icon open the address editor while the sheet stays, and a saved address
// (ShippingAddressRefreshEvent) reloads it; the delete icon asks first, then deletes and reloads.
// Only the newest load is shown, so a slow earlier answer never brings a deleted address back.
class ShippingAddressBottomSheet : public WholeListSheet {
    Q_OBJECT
public:
    explicit ShippingAddressBottomSheet(int64_t customerId, QWidget* parent = nullptr);

    static QWidget* build(int64_t customerId);
    // Over the current page; none when closed without a choice.
    static QCoro::Task<std::optional<ShippingAddressEntity>> show(int64_t customerId);

    // The address line: the street, city, province and country that are not empty, joined by ", ".
    static QString addressLine(const ShippingAddressEntity& address);

    const std::vector<ShippingAddressEntity>& addresses() const { return addresses_; }
    std::vector<QWidget*> editButtons() const;
    std::vector<QWidget*> deleteButtons() const;

    void choose(const ShippingAddressEntity& address);
    void add();
    void edit(const ShippingAddressEntity& address);

private:
    QCoro::Task<> load() override;
    static QCoro::Task<> remove(QPointer<ShippingAddressBottomSheet> self, ShippingAddressEntity address);
    std::vector<QWidget*> buildRows() override;
    QWidget* buildRow(const ShippingAddressEntity& address);

    int64_t customerId_;
    std::vector<ShippingAddressEntity> addresses_;
    std::vector<QPointer<QWidget>> editButtons_;
    std::vector<QPointer<QWidget>> deleteButtons_;
};

}  // namespace erp_module
