#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class DeliveryView;
class SaleGoodsItemView;

// The "Details" tab of a delivery order: the goods with the totals, taxes and currency lines, then
// the card of salesperson, delivery method, carrier, address, custom fields, notes and files.
class DeliveryOrderDetailsTab : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool showTax = false;  // the business configuration's tax display switch
        std::function<void(QString)> onCall;
        std::function<void()> onCostTap;
        // A shipped line of batch or serial goods; unset: showShipped.
        std::function<void(const SaleGoodsInfoEntity&)> onShippedTap;
    };
    DeliveryOrderDetailsTab(const std::optional<DeliveryInfoEntity>& data,
                            const List<CustomFieldEntity>& customerFields, Params params,
                            QWidget* parent = nullptr);

    // The label and value lines of both cards, top to bottom (a line without a label has an empty one).
    const std::vector<std::pair<QString, QString>>& rows() const { return rows_; }
    zu_devora_zar::SingleGestureDetector* expensesLine() const { return expenses_; }
    bool expensesHasArrow() const { return expensesArrow_; }
    const std::vector<SaleGoodsItemView*>& goodsViews() const { return goods_; }
    // Null without a shipping address to show.
    DeliveryView* deliveryView() const { return delivery_; }

    // One unit of the document currency in the company's: "exchangeRate" / "magnifyNum", cut after
    // 18 places, 0 for a magnification of 0.
    static std::string unitRateOf(const DeliveryInfoForm& form);

    // What the line shipped: its serials and its batch, looked up page by page (20 a page) in the
    // line's warehouse until found, under the loading overlay; the sheet opens once, with an empty
    // batch when no page holds it, and not at all after a failed look-up (a toast) or once `owner`
    // has gone.
    static QCoro::Task<> showShipped(SaleGoodsInfoEntity line, QPointer<QWidget> owner);

private:
    QWidget* productsCard(const DeliveryInfoEntity* data, const Params& params);
    QWidget* detailsCard(const DeliveryInfoEntity* data, const List<CustomFieldEntity>& customerFields,
                         const Params& params);
    void addTaxLines(QLayout* column, const DeliveryInfoEntity& data);
    void addCurrencyLines(QLayout* column, const DeliveryInfoForm& form);
    // A totals line: the label right-aligned (with an arrow when asked), the value in a fixed
    // column; its tap area when tappable.
    zu_devora_zar::SingleGestureDetector* addTotalLine(QLayout* column, const QString& label,
                                                       const QString& value, bool bold = false,
                                                       bool arrow = false, bool tappable = false);
    void addEntry(QLayout* column, const QString& label, const QString& value);
    void addBlock(QLayout* column, const QString& label, QWidget* content, const QString& text);

    std::vector<std::pair<QString, QString>> rows_;
    zu_devora_zar::SingleGestureDetector* expenses_ = nullptr;
    bool expensesArrow_ = false;
    std::vector<SaleGoodsItemView*> goods_;
    DeliveryView* delivery_ = nullptr;
};

}  // namespace erp_module
