#pragma once

#include "pos_module/src/screen/presale_order/presale_order_info_layout.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QScrollArea;

namespace core_module {
class CommonDialogHeader;
}

namespace pos_module {

// The pre-sale order as a dialog box 546 wide: the header with its close button, then by state the
// loading, retry or empty view in a 500-high area, or the order: date row, customer and salesperson
// cards, the lines, the note field, the amounts, Cancel and Check Out.
class PresaleOrderInfoDeskLayout : public PresaleOrderInfoLayout {
    Q_OBJECT
public:
    static constexpr int kWidth = 546;
    static constexpr int kStatusHeight = 500;
    static constexpr int kLinesMaxHeight = 150;
    static constexpr int kLinesSpacing = 10;

    PresaleOrderInfoDeskLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc, std::function<void()> onCancel,
                               PresaleOrderInfoChoosers choosers = {}, QWidget* parent = nullptr);

    core_module::CommonDialogHeader* header() const { return header_; }
    QWidget* customerCard() const { return customer_; }
    QWidget* salesPersonCard() const { return salesPerson_; }
    QScrollArea* linesArea() const { return lines_; }

    QCoro::Task<> onDateChanged();
    void onCustomerChanged();
    QCoro::Task<> onSalesPersonChanged();

    // "--" when there is no value or it is empty.
    static QString cardValue(const std::optional<std::string>& name);

protected:
    QWidget* buildOrder() override;
    void renderTop(const PresaleOrderInfoState& state) override;
    QWidget* statusArea() override;

private:
    QWidget* buildCard(const QString& icon, const QString& label, const QString& value,
                       std::function<void()> onTap, std::function<void()> onDelete, QWidget** deleteIcon);
    void buildLines(const PresaleOrderInfoState& state);

    core_module::CommonDialogHeader* header_ = nullptr;
    QScrollArea* lines_ = nullptr;
};

}  // namespace pos_module
