#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace core_module {
class PavuFilePicker;
class PavuFilePickerController;
class PavuInputField;
}  // namespace core_module

namespace erp_module {

// The goods lines of a sale document, one card each, and the totals rows under them. The card
// callbacks come back with the line's index. Of many lines new at once, the first few cards are
// built at once and the others one event-loop turn after another (each when drawn, at the latest).
class SalesOrdersCreationItemsSection : public QWidget {
    Q_OBJECT
public:
    using IndexedLine = std::function<void(int index, const SkuItem& line)>;
    struct Params {
        std::vector<SkuItem> lines;
        std::vector<SalesOrdersStaticObject> totals;
        bool showBatchAndSerial = false;
        bool showQuantityStepper = false;
        IndexedLine onBatch;
        IndexedLine onSerial;
        IndexedLine onLineChanged;
        std::function<void(int index)> onRemove;
        IndexedLine onLineTap;
        std::function<QWidget*()> headerTrailing;  // placed right of "Products"
        std::string headerTrailingKey;             // what it shows: made again when it changes
        std::function<void()> onAdjustment;
        std::function<void()> onExpenses;
        std::function<void()> onExchangeRate;
        std::string currencySymbol;  // "" without a chosen currency
    };

    explicit SalesOrdersCreationItemsSection(Params params, QWidget* parent = nullptr);
    ~SalesOrdersCreationItemsSection() override;

    void rebuild(Params params);

    std::vector<SalesOrdersGoodsItem*> cards() const;
    std::vector<SalesOrdersStatisticsItem*> rows() const;
    // How many cards are still to build.
    std::size_t cardsToBuild() const;

private:
    // What every card shows alike: a change redraws them all.
    struct CardLook {
        bool showTax = false;
        std::string currencySymbol;
        bool showBatchAndSerial = false;
        bool showQuantityStepper = false;
        bool operator==(const CardLook&) const = default;
    };

    void render();
    void renderHeaderTrailing();
    void renderCards();
    void placeCards(std::size_t made);
    void buildSomeCards();
    void renderTotals();
    int indexOf(const SalesOrdersGoodsItem* card) const;
    SalesOrdersGoodsItem::Params cardParams(const SalesOrdersGoodsItem* const* card, bool showTax);

    Params params_;
    QWidget* body_ = nullptr;
    QWidget* header_ = nullptr;
    QBoxLayout* headerRow_ = nullptr;
    QWidget* trailing_ = nullptr;
    bool trailingShown_ = false;
    std::optional<std::string> trailingKey_;
    QWidget* cardsBox_ = nullptr;
    QVBoxLayout* cardsColumn_ = nullptr;
    std::vector<SalesOrdersGoodsItem*> cards_;  // in the lines' order
    std::vector<std::string> shownIds_;         // of the line each card shows
    // each card's own address cell, which its callbacks read: the card is made after its callbacks
    std::map<const SalesOrdersGoodsItem*, std::unique_ptr<SalesOrdersGoodsItem*>> cardSlots_;
    std::optional<CardLook> look_;
    QTimer* cardBuilder_ = nullptr;  // the next turn's cards
    QWidget* totals_ = nullptr;
    std::vector<std::pair<std::size_t, SalesOrdersStatisticsTexts>> shownTotals_;
    bool totalsBuilt_ = false;
};

// The custom fields, the notes and the attached files of a sale document.
class SalesOrdersCreationAttachSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString note;
        std::function<void(const QString&)> onNoteChanged;
        std::shared_ptr<core_module::PavuFilePickerController> files;
        std::vector<CustomFieldEntity> customFields;
        std::map<std::string, std::string> customFieldValues;  // by field
        std::function<void(const CustomFieldEntity&, const QString&)> onCustomFieldChanged;
    };

    explicit SalesOrdersCreationAttachSection(Params params, QWidget* parent = nullptr);

    // What was typed survives the owner's echo of it.
    void rebuild(Params params);

    std::vector<core_module::PavuInputField*> customFieldInputs() const;
    QPlainTextEdit* noteBox() const { return note_; }
    core_module::PavuFilePicker* filePicker() const { return picker_; }

private:
    void renderCustomFields();

    Params params_;
    QVBoxLayout* fieldsColumn_ = nullptr;
    std::vector<QPointer<core_module::PavuInputField>> fields_;
    std::vector<std::string> shownFieldKeys_;
    QPlainTextEdit* note_ = nullptr;
    core_module::PavuFilePicker* picker_ = nullptr;
};

}  // namespace erp_module
