#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_parameter.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_event.h"
#include "erp_module/src/sales_order/vo/sales_orders_parameter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {
class PavuFilePickerController;
struct PavuConfirmDialog;
}  // namespace core_module

namespace erp_module {

class GoodsWarehouseBloc;
class SalesOrdersCreationAttachSection;
class SalesOrdersCreationBloc;
class SalesOrdersCreationDeliveryCard;
class SalesOrdersCreationInfoSection;
class SalesOrdersCreationItemsSection;
struct SalesOrdersCreationState;

// The screen on which a sales order is created or edited. It owns the editor bloc and the
// warehouse bloc, asks how prices follow a change of customer, currency or price grade, and
// sends the save when "Save" is tapped.
class SalesOrdersCreationPage : public QWidget {
    Q_OBJECT
public:
    // A picker calls `chosen` once with the choice; closed without one, it never calls it.
    template <class T>
    using Picker = std::function<void(std::optional<T> current, std::function<void(T)> chosen)>;
    // What tests replace; every default opens the program's sheet or dialog.
    struct Options {
        Picker<CustomerEntity> customer;
        std::function<void(std::optional<CurrencyEntity> current, std::optional<int64_t> localCurrencyId,
                           std::optional<int64_t> foreignCurrencyId,
                           std::function<void(CurrencyEntity)> chosen)>
            currency;
        Picker<PriceGradeEntity> priceGrade;
        Picker<EmployeeEntity> employee;
        // true: confirm, false: cancel, nothing: closed by its icon.
        std::function<QCoro::Task<std::optional<bool>>(core_module::PavuConfirmDialog dialog)> ask;
        std::shared_ptr<core_module::PavuFilePickerController> files;
        std::function<void(const SalesOrdersCreationEvent&)> sent;  // sees every event the page adds
        std::shared_ptr<GoodsWarehouseBloc> warehouses;
    };

    explicit SalesOrdersCreationPage(SalesOrdersParameter param, Options options = {},
                                     QWidget* parent = nullptr);
    ~SalesOrdersCreationPage() override;

    SalesOrdersCreationBloc& bloc() const { return *bloc_; }
    GoodsWarehouseBloc& warehouseBloc() const { return *warehouseBloc_; }
    const std::shared_ptr<core_module::PavuFilePickerController>& files() const { return files_; }
    QScrollArea* scroll() const { return scroll_; }
    QWidget* loadingView() const { return loading_; }
    SalesOrdersCreationInfoSection* infoSection() const { return info_; }
    // Null until the order has a line.
    SalesOrdersCreationItemsSection* itemsSection() const;
    SalesOrdersCreationAttachSection* attachSection() const { return attach_; }
    SalesOrdersCreationDeliveryCard* deliveryCard() const { return delivery_; }
    QWidget* saveButton() const { return save_; }
    QWidget* saveOverlay() const { return overlay_; }
    QString noteText() const;

    // The section callbacks, as the sections run them.
    void onSelectCustomer();
    void onSelectCurrency();
    void onSelectPriceGrade();
    void onSelectSalesperson();
    void onSelectWarehouse();
    QCoro::Task<> pickDate(bool isStartDate);
    void onClickSkuItem(int index, const SkuItem& line);
    QCoro::Task<> onClickExchangeRate();
    void onSelectItem();
    void onScanBarcode();
    void onSmartOrdering();
    void showShippingAddress();
    void onSave();

    // How a price question came up.
    enum class GradeSource { gradePicker, customerPicker };
    QCoro::Task<> applyCurrency(CurrencyEntity currency);
    QCoro::Task<> applyPriceGrade(GradeSource source, std::optional<PriceGradeEntity> grade,
                                  std::optional<CustomerEntity> customer);
    // An order-assistant result: the parameter built from the order before it is applied (none for
    // an empty result), then the result event and the scroll to the lines.
    std::optional<GoodsOrdersParameter> applyAssistantResult(std::vector<RarizUziveTotalEntity> list);
    // 800 ms, ease-in-out, to the lines area when it lies below the top.
    void scrollToLines();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBody(QVBoxLayout* column);
    // A typed field as the bloc holds it now: a state delivered later than the typing would set
    // back what was typed since.
    QString typedText(std::string SalesOrdersCreationState::*field) const;
    std::function<void(const QString&)> textSender(std::string SalesOrdersCreationState::*field);
    void subscribeFirstWarehouse(bool editing, bool hasWarehouse);
    void render(const SalesOrdersCreationState& state);
    void renderLines(const SalesOrdersCreationState& state);
    QCoro::Task<> checkRemovingPriceGrade();
    QCoro::Task<> checkApplyNewPriceGrade(PriceGradeEntity grade);
    void sendCustomer(const CustomerEntity& customer);
    QCoro::Task<> scanGoods();
    QCoro::Task<> chooseAddress(int64_t customerId, bool hasAddress);
    void installDefaultPickers();
    void send(SalesOrdersCreationEvent event);
    void fillFrom(const SalesOrdersEditing& editing);

    Options options_;
    std::unique_ptr<SalesOrdersCreationBloc> bloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    std::shared_ptr<core_module::PavuFilePickerController> files_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription warehouseSubscription_;
    QWidget* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SalesOrdersCreationInfoSection* info_ = nullptr;
    QWidget* lines_ = nullptr;  // the lines area: the page's key for the scroll after a result
    QVBoxLayout* linesColumn_ = nullptr;
    QPointer<SalesOrdersCreationItemsSection> items_;
    SalesOrdersCreationDeliveryCard* delivery_ = nullptr;
    SalesOrdersCreationAttachSection* attach_ = nullptr;
    QWidget* tail_ = nullptr;
    QWidget* save_ = nullptr;
    QWidget* overlay_ = nullptr;
};

}  // namespace erp_module
