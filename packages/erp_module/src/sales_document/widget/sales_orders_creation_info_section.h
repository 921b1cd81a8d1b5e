#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class PavuInputField;
class TextView;
}  // namespace core_module
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The date as the company writes it; empty when there is none or the pattern cannot write it.
QString salesOrdersSectionDateText(const std::optional<QDateTime>& date);
// The day alone as the company writes dates: its pattern without the time of day
// ("dd/MM/yyyy HH:mm:ss" writes "02/01/2027"), for a document kept at its day's start.
QString salesOrdersSectionDayText(const std::optional<QDateTime>& date);

// The header fields of a sale document: customer (and currency for multi-currency companies),
// warehouse, price level, date, then, while expanded, the number and the expected shipment date,
// and the salesperson. It holds only its expand flag; every tap goes out through its callback.
class SalesOrdersCreationInfoSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onCustomer;
        std::function<void()> onCurrency;
        std::function<void()> onDate;
        std::function<void()> onExpectedDate;
        std::function<void()> onSalesperson;
        std::function<void()> onWarehouse;
        std::function<void()> onPriceLevel;
        QString orderNumber;
        std::function<void(const QString&)> onOrderNumberChanged;
        std::optional<CustomerEntity> customer;
        std::optional<CurrencyEntity> currency;
        std::optional<PriceGradeEntity> priceGrade;
        std::optional<WarehouseEntity> warehouse;
        std::optional<EmployeeEntity> salesperson;
        std::optional<QDateTime> date;
        std::optional<QDateTime> expectedDate;
        bool showExpectedDate = true;
        bool showPriceLevel = true;
        // false: the date shows its day alone (the document is kept at the day's start)
        bool dateShowsTimeOfDay = true;
        std::optional<QString> orderNumberTitle;  // none: "Sales Order No."
    };

    explicit SalesOrdersCreationInfoSection(Params params, QWidget* parent = nullptr);

    // The owner's render from a new editor state; the expand flag and the number being typed stay.
    void rebuild(Params params);

    bool isExpanded() const { return expanded_; }
    zu_devora_zar::SingleGestureDetector* toggle() const { return toggle_; }
    core_module::PavuInputField* orderNumberField() const { return number_; }
    // The shown cell of that title ("" for the currency cell), else null.
    zu_devora_zar::SingleGestureDetector* cell(const QString& title) const;
    // What a shown cell shows: its value or hint.
    QString cellText(const QString& title) const;

private:
    // What a cell shows and which of the owner's callbacks its tap calls (none given: the tap does
    // nothing); `width` > 0: it stands beside the cell before it, that wide.
    struct Cell {
        QString title;
        bool required = false;
        QString value;
        std::optional<QString> hint;
        std::function<void()> Params::*tap = nullptr;
        bool tappable = false;
        int width = 0;
        bool operator==(const Cell&) const = default;
    };
    // Everything the cells and the toggle show, made from the params: a render draws the cells again
    // only when this differs, and draws them from it alone.
    struct Shown {
        std::vector<Cell> upper;  // above the number
        std::vector<Cell> lower;  // below it
        QString toggleText;
        bool expanded = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;
    Cell cellOf(QString title, bool required, QString value, std::function<void()> Params::*tap,
                std::optional<QString> hint = std::nullopt) const;
    void drawCells(const Shown& shown);
    QWidget* cellWidget(const Cell& cell, QWidget* parent) const;
    std::function<void()> tapOf(std::function<void()> Params::*callback) const;
    QString dateText() const;
    void renderNumber();
    std::optional<QString> focusedCellTitle() const;
    void giveFocusToCell(const QString& title);
    std::optional<Shown> shown_;

    void render();
    void buildBody(QWidget* parent);
    void buildToggle(QWidget* parent);
    void flip();

    Params params_;
    bool expanded_ = false;
    QWidget* body_ = nullptr;
    QWidget* upper_ = nullptr;  // the cells above the number, rebuilt by each render
    QWidget* numberCell_ = nullptr;
    core_module::TextView* numberTitle_ = nullptr;
    QWidget* lower_ = nullptr;  // the cells below it
    zu_devora_zar::SingleGestureDetector* toggle_ = nullptr;
    core_module::TextView* toggleText_ = nullptr;
    QWidget* toggleUp_ = nullptr;
    QWidget* toggleDown_ = nullptr;
    core_module::PavuInputField* number_ = nullptr;
};

// The tiles that add goods: select, scan and, in the sales editor, smart ordering. A tile whose
// callback is not set does nothing.
class SalesOrdersCreationPanelSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onSelectGoods;
        std::function<void()> onScanBarcode;
        std::function<void()> onSmartOrdering;
        bool showSmartOrdering = true;
    };

    explicit SalesOrdersCreationPanelSection(Params params, QWidget* parent = nullptr);

    std::vector<zu_devora_zar::SingleGestureDetector*> tiles() const;
};

}  // namespace erp_module
