#pragma once

#include "core_module/src/ui/keyed_column/keyed_column.h"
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
class QVBoxLayout;

namespace core_module {
class LimitedTextEdit;
class PavuFilePicker;
class PavuFilePickerController;
class PavuInputField;
}  // namespace core_module

namespace erp_module {

// The goods lines of a sale document, one card each in a keyed column (only the cards in view are
// made, each drawn from what it shows of its line), and the totals rows under them. The card
// callbacks come back with the line's index at the time they call.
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
        // The price mode right of "Products" ("Tax Inclusive" or "Tax Exclusive"); none without a value.
        std::optional<bool> taxInclusive;
        std::function<void(bool taxInclusive)> onTaxInclusive;
        std::function<void()> onAdjustment;
        std::function<void()> onExpenses;
        std::function<void()> onExchangeRate;
        std::string currencySymbol;  // "" without a chosen currency
    };

    explicit SalesOrdersCreationItemsSection(Params params, QWidget* parent = nullptr);
    ~SalesOrdersCreationItemsSection() override;

    void rebuild(Params params);

    using CardColumn = core_module::KeyedColumnOf<SalesOrdersGoodsItem, SalesOrdersGoodsItem::Shown>;

    // The cards made, in their lines' order.
    std::vector<SalesOrdersGoodsItem*> cards() const;
    CardColumn* cardColumn() const { return cards_; }
    std::vector<SalesOrdersStatisticsItem*> rows() const;

private:
    void render();
    void renderHeaderTrailing();
    void renderCards();
    void renderTotals();
    SalesOrdersGoodsItem* makeCard();
    // The line a card's callback names, with the section's callback, when both are there.
    void callWithLine(const SalesOrdersGoodsItem* card, IndexedLine Params::*member,
                      const std::optional<core_module::QuantityElement>& quantity = std::nullopt);

    Params params_;
    QWidget* body_ = nullptr;
    QWidget* header_ = nullptr;
    QBoxLayout* headerRow_ = nullptr;
    QWidget* trailing_ = nullptr;
    std::optional<bool> shownTaxInclusive_;  // what the trailing control shows
    CardColumn* cards_ = nullptr;
    SalesOrdersGoodsItem::Look look_;
    QWidget* totals_ = nullptr;
    std::vector<std::pair<std::size_t, SalesOrdersStatisticsTexts>> shownTotals_;
    bool totalsBuilt_ = false;
};

// The custom fields, the notes and the attached files of a sale document. A note longer than the
// limit, whether it came with the page or with a state, is shown cut and the cut note is told back
// through onNoteChanged, so the bloc never saves more than the field shows.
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
    QPlainTextEdit* noteBox() const;
    core_module::PavuFilePicker* filePicker() const { return picker_; }

private:
    void renderCustomFields();
    // Shows the note cut; tells the cut one to the bloc after this render.
    void showNote();

    Params params_;
    QVBoxLayout* fieldsColumn_ = nullptr;
    std::vector<QPointer<core_module::PavuInputField>> fields_;
    std::vector<std::string> shownFieldKeys_;
    core_module::LimitedTextEdit* note_ = nullptr;
    core_module::PavuFilePicker* picker_ = nullptr;
};

}  // namespace erp_module
