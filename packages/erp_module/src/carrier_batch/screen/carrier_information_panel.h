#pragma once

#include "erp_module/src/entity/carrier_entity.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// The carrier card of a delivery or a shipment: a "New Carrier" button while no carrier (or one
// with no text at all) is chosen, else the carrier's details with a delete icon. The owner decides
// what a tap and the delete do.
class CarrierInformationPanel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<CarrierEntity> carrier;
        std::function<void()> onTap;
        std::function<void()> onDelete;
    };

    explicit CarrierInformationPanel(Params params, QWidget* parent = nullptr);

    // Whether the carrier has any text to show.
    static bool hasDetails(const std::optional<CarrierEntity>& carrier);

    // The "New Carrier" button, or the details card and its delete icon; null when not shown.
    QWidget* newCarrierButton() const { return newCarrier_; }
    QWidget* detailsCard() const { return details_; }
    QWidget* deleteButton() const { return delete_; }

private:
    QWidget* buildNewCarrierButton();
    QWidget* buildDetails(const CarrierEntity& carrier);

    Params params_;
    QWidget* newCarrier_ = nullptr;
    QWidget* details_ = nullptr;
    QWidget* delete_ = nullptr;
};

// The carrier's name in bold over its driver, phone and plate lines, "--" for each empty value: the
// card's details and the carrier sheet's rows.
QWidget* carrierDetailsLines(const CarrierEntity& carrier);
// The value as shown: "--" when absent or empty.
QString carrierDetailValue(const std::optional<std::string>& value);

}  // namespace erp_module
