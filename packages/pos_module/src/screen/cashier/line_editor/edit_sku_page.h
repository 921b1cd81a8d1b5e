#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/promotion/promotion_serials.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace core_module {
class PrimaryTextField;
class TextView;
}  // namespace core_module
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class QuantitySelector;

// "Edit Product": one cart line's price, quantity or serial numbers, and the serial numbers of
// its promotion items, in a bottom sheet. The page never writes to the cart: a confirm that
// passes its checks hands the new line to onConfirmed once and closes the sheet.
class EditSkuPage : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    using SerialPicker = std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
        std::shared_ptr<const SerialSelectorQuery>)>;

    struct Params {
        data_module::SkuItem skuItem;
        std::function<void(data_module::SkuItem)> onConfirmed;
        SerialPicker pickSerials;  // default: showSerialSelectorPage
    };

    explicit EditSkuPage(Params params, QWidget* parent = nullptr);
    ~EditSkuPage() override;

    // Over the current page as a full-height bottom sheet; completes when the sheet closed.
    static QCoro::Task<> open(Params params);

    QCoro::Task<> confirm();
    QCoro::Task<> selectLineSerials();
    QCoro::Task<> selectPromotionItemSerials(int64_t itemId);
    // The line keeps at least one serial; a promotion item may lose its last.
    void removeLineSerial(const std::string& serial);
    void removePromotionItemSerial(int64_t itemId, const std::string& serial);

    const std::vector<std::string>& serials() const { return serials_; }
    const PromotionItemSerials& promotionItemSerials() const { return promotionItemSerials_; }
    core_module::QuantityElement quantity() const { return quantity_; }
    const std::string& subtotal() const { return subtotal_; }
    const std::optional<core_module::QuantityElement>& stock() const { return stock_; }
    bool stockLoaded() const { return stockLoaded_; }

    // Null where the section is absent.
    core_module::PrimaryTextField* priceField() const { return priceField_; }
    zu_devora_zar::SingleGestureDetector* priceTapArea() const { return priceTapArea_; }
    QuantitySelector* quantitySelector() const { return quantitySelector_; }
    QWidget* itemsCard() const { return itemsCard_; }
    core_module::TextView* stockLabel() const { return stockLabel_; }
    core_module::TextView* subtotalLabel() const { return subtotalLabel_; }
    QWidget* confirmButton() const { return confirmButton_; }

private:
    QCoro::Task<> loadStock();
    void priceDidChanged();
    void setQuantity(core_module::QuantityElement value);
    core_module::QuantityElement subtotalQuantity() const;
    void redraw();
    QWidget* lineCard();
    QWidget* lineSerialSection();
    QWidget* buildItemsCard();
    QWidget* itemBlock(const data_module::PromotionBundledItem& item);
    QWidget* quantityRow();
    QWidget* stockRow();
    QWidget* priceRow();
    QWidget* subtotalRow();
    QWidget* serialRow(const std::string& serial, std::function<void()> onRemove);

    Params params_;
    std::vector<std::string> serials_;
    PromotionItemSerials promotionItemSerials_;
    core_module::QuantityElement quantity_ = core_module::QuantityElement::from(1);
    std::string subtotal_ = "0";
    std::optional<core_module::QuantityElement> stock_;
    bool stockLoaded_ = false;
    bool confirming_ = false;

    QVBoxLayout* serialColumn_ = nullptr;  // the line card's serial section and the items card
    QWidget* serialSections_ = nullptr;
    QWidget* itemsCard_ = nullptr;
    core_module::PrimaryTextField* priceField_ = nullptr;
    zu_devora_zar::SingleGestureDetector* priceTapArea_ = nullptr;
    QuantitySelector* quantitySelector_ = nullptr;
    core_module::TextView* stockLabel_ = nullptr;
    core_module::TextView* subtotalLabel_ = nullptr;
    QWidget* confirmButton_ = nullptr;
    // Tasks check it after every wait: the sheet may have closed meanwhile.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
