#pragma once

#include "pos_module/src/screen/presale_order/presale_order_info_layout.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pos_module {

// The pre-sale order as a full page for a narrow window: the app bar "Pre-sale Information", then by
// state the loading, retry or empty view, or the order scrolling over the amounts and a bottom bar
// with Cancel and Check Out.
class PresaleOrderInfoMobileLayout : public PresaleOrderInfoLayout {
    Q_OBJECT
public:
    static constexpr int kLinesSpacing = 10;

    PresaleOrderInfoMobileLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc, std::function<void()> onCancel,
                                 PresaleOrderInfoChoosers choosers = {}, QWidget* parent = nullptr);

    QWidget* customerControl() const { return customer_; }
    QWidget* salesPersonControl() const { return salesPerson_; }

    // The choosers of the parts the body builds; each drops its answer once that part is gone.
    QCoro::Task<> onDateChanged();
    QCoro::Task<> onCustomerChanged();
    QCoro::Task<> onSalesPersonChanged();

protected:
    QWidget* buildOrder() override;
    void renderTop(const PresaleOrderInfoState& state) override;
    QWidget* statusArea() override;

private:
    QWidget* buildControl(const QString& icon, const std::optional<std::string>& name, const QString& addText,
                          std::function<void()> onTap, std::function<void()> onDelete, QWidget** deleteIcon);
};

}  // namespace pos_module
