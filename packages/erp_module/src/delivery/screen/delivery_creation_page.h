#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_event.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace core_module {
class PavuFilePickerController;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

class CarrierInformationPanel;
class DeliveryOrderCreationBloc;
class SalesOrdersCreationDeliveryCard;
class GoodsWarehouseBloc;
class SalesOrdersCreationAttachSection;
class SalesOrdersCreationItemsSection;
struct DeliveryCreationRouteArgs;
struct DeliveryOrderCreationState;

// What the route's arguments open: a saved order (editId), one made from a sales order, or a new one.
DeliveryOrderCreationPanel deliveryCreationPanelOf(const DeliveryCreationRouteArgs* args);

// The rate record the expenses sheet starts new rows with: none without a document currency, the
// latest rate's record, or one made from a typed rate whose effective rate is the typed one.
std::optional<ExchangeRateEntity> deliveryExpensesDefaultRate(const DeliveryOrderCreationState& state);

// The delivery order editor: the header, the goods tiles and, once there are lines, the lines with
// their totals, the delivery method and the attachments, over DeliveryOrderCreationBloc. The frame
// follows the load status; the form, made once the order has loaded, is rendered from every state.
class DeliveryCreationPage : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryCreationPage(DeliveryOrderCreationPanel panel, QWidget* parent = nullptr);
    ~DeliveryCreationPage() override;

    DeliveryOrderCreationBloc* bloc() const { return bloc_.get(); }
    GoodsWarehouseBloc* warehouseBloc() const { return warehouseBloc_.get(); }
    // The form's parts: null until the order has loaded.
    SalesOrdersCreationInfoSection* infoSection() const { return info_; }
    SalesOrdersCreationItemsSection* itemsSection() const { return items_; }
    SalesOrdersCreationAttachSection* attachSection() const { return attach_; }
    SalesOrdersCreationDeliveryCard* deliveryCard() const { return delivery_; }
    // Null until the order has a line.
    CarrierInformationPanel* carrierPanel() const;
    QWidget* saveButton() const;
    // The visible part of the frame: loading, error or form.
    QWidget* currentView() const;
    // Whether the tiles' lower part (lines, method, attachments) is shown.
    bool showsLineParts() const;

    void save();
    void selectGoods();
    QCoro::Task<> scanBarcode();
    void selectCustomer();
    void selectCurrency();
    void selectWarehouse();
    void selectSalesperson();
    QCoro::Task<> selectDate();
    void showShippingAddress();
    void openLine(int index, const SkuItem& line);
    void editAdjustment();
    QCoro::Task<> editExpenses();
    QCoro::Task<> editExchangeRate();
    QCoro::Task<> chooseBatch(int index, SkuItem line);
    QCoro::Task<> chooseCarrier();

private:
    void buildFrame();
    void buildForm(QWidget* form, const DeliveryOrderCreationState& state);
    SalesOrdersCreationInfoSection::Params infoParams(const DeliveryOrderCreationState& state);
    void render(const DeliveryOrderCreationState& state);
    void renderFrame(const DeliveryOrderCreationState& state);
    // A typed field as the bloc holds it now: a state delivered later than the typing would set
    // back what was typed since.
    QString typedText(std::string DeliveryOrderCreationState::*field) const;
    std::function<void(const QString&)> textSender(std::string DeliveryOrderCreationState::*field);
    void fillFirstLoaded(const DeliveryOrderCreationState& state);
    void chooseDefaultWarehouse();
    void renderCarrier(const DeliveryOrderCreationState& state);
    QCoro::Task<> chooseAddress(int64_t customerId, bool hasAddress);
    // "Please select customer" or "Please select warehouse", customer first; true when both are set.
    bool hasCustomerAndWarehouse() const;
    std::string documentRate() const;
    void askPriceRefresh(const CurrencyEntity& currency, const QString& text);
    void customerChosen(const CustomerEntity& customer);
    void currencyChosen(const CurrencyEntity& currency);
    QCoro::Task<> editSerials(int index, SkuItem line);

    std::unique_ptr<DeliveryOrderCreationBloc> bloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    std::shared_ptr<core_module::PavuFilePickerController> files_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription firstLoaded_;
    core_module::StreamSubscription warehouses_;
    bool warehouseChosen_ = false;
    int shownStatus_ = -1;
    bool carrierShown_ = false;
    std::optional<CarrierEntity> shownCarrier_;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* form_ = nullptr;
    SalesOrdersCreationInfoSection* info_ = nullptr;
    SalesOrdersCreationItemsSection* items_ = nullptr;
    SalesOrdersCreationAttachSection* attach_ = nullptr;
    SalesOrdersCreationDeliveryCard* delivery_ = nullptr;
    QWidget* carrier_ = nullptr;
    QVBoxLayout* carrierRow_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
};

}  // namespace erp_module
