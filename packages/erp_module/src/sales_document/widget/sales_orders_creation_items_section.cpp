#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"

#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kAttachNoteLines = 8;

bool itemsSectionShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

core_module::TextView* attachTitle(const QString& text) {
    return new core_module::TextView(text, core_module::R::style().bodyMedium.bold());
}

std::vector<std::string> attachFieldKeys(const std::vector<CustomFieldEntity>& fields) {
    std::vector<std::string> keys;
    for (const auto& field : fields) keys.push_back(field.field + '\n' + field.fieldName);
    return keys;
}

}  // namespace

SalesOrdersCreationItemsSection::SalesOrdersCreationItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationItemsSection"));
    body_ = new QWidget;
    auto* column = core_module::columnLayout(body_, {}, 12);
    header_ = new QWidget;
    column->addWidget(header_);
    cardsColumn_ = new QVBoxLayout;
    cardsColumn_->setSpacing(12);
    column->addLayout(cardsColumn_);
    totals_ = new QWidget;
    column->addWidget(totals_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(body_, {.padding = QMargins(16, 16, 16, 16)}));
    render();
}

void SalesOrdersCreationItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

SalesOrdersGoodsItem::Params SalesOrdersCreationItemsSection::cardParams(int index, bool showTax) {
    // the section's callbacks are read when the card calls, so a later rebuild's are used
    auto indexed = [this, index](IndexedLine Params::*member) -> SalesOrdersGoodsItem::LineCallback {
        if (!(params_.*member)) return {};
        return [this, index, member](const SkuItem& line) {
            if (params_.*member) (params_.*member)(index, line);
        };
    };
    return {.showTax = showTax,
            .currencySymbol = params_.currencySymbol,
            .showBatchAndSerial = params_.showBatchAndSerial,
            .showQuantityStepper = params_.showQuantityStepper,
            .onBatch = indexed(&Params::onBatch),
            .onSerial = indexed(&Params::onSerial),
            .onChanged = indexed(&Params::onLineChanged),
            .onRemove =
                [this, index](const SkuItem&) {
                    if (params_.onRemove) params_.onRemove(index);
                },
            .onTap =
                [this, index](const SkuItem& line) {
                    if (params_.onLineTap) params_.onLineTap(index, line);
                }};
}

void SalesOrdersCreationItemsSection::render() {
    auto* header = renewSaleSectionBox(body_->layout(), header_, new QHBoxLayout);
    header->addWidget(attachTitle(erp_module::ErpTexts().items()), 1);
    if (params_.headerTrailing)
        if (QWidget* trailing = params_.headerTrailing()) header->addWidget(trailing);

    const bool showTax = itemsSectionShowsTax();
    std::vector<std::string> ids;
    for (const auto& line : params_.lines) ids.push_back(line.id());
    // the same lines in the same order keep their cards, so a quantity being typed keeps its focus
    if (ids != cardIds_) {
        for (auto* card : cards_) {
            // later: the render may come from the card's own callback
            card->hide();
            card->setParent(nullptr);
            card->deleteLater();
        }
        cards_.clear();
        for (std::size_t i = 0; i < params_.lines.size(); ++i) {
            cards_.push_back(new SalesOrdersGoodsItem(params_.lines[i], cardParams(int(i), showTax)));
            cardsColumn_->addWidget(cards_.back());
        }
        cardIds_ = std::move(ids);
    } else {
        for (std::size_t i = 0; i < cards_.size(); ++i)
            cards_[i]->rebuild(params_.lines[i], cardParams(int(i), showTax));
    }

    auto* totals = renewSaleSectionBox(body_->layout(), totals_, new QVBoxLayout);
    totals->setSpacing(2);
    for (const auto& row : params_.totals)
        totals->addWidget(new SalesOrdersStatisticsItem(
            row, {params_.onAdjustment, params_.onExpenses, params_.onExchangeRate}));
}

std::vector<SalesOrdersGoodsItem*> SalesOrdersCreationItemsSection::cards() const {
    return cards_;
}

std::vector<SalesOrdersStatisticsItem*> SalesOrdersCreationItemsSection::rows() const {
    const auto found =
        totals_->findChildren<SalesOrdersStatisticsItem*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

SalesOrdersCreationAttachSection::SalesOrdersCreationAttachSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationAttachSection"));
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 10);
    fieldsColumn_ = new QVBoxLayout;
    fieldsColumn_->setSpacing(10);
    column->addLayout(fieldsColumn_);

    column->addWidget(attachTitle(s.notes()));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("attachNote"));
    note_->setPlaceholderText(s.please_enter_the_note());
    note_->setAccessibleName(s.notes());
    note_->setInputMethodHints(Qt::ImhMultiLine);
    note_->setTabChangesFocus(true);
    const QFontMetrics metrics(note_->font());
    note_->setFixedHeight(metrics.lineSpacing() * kAttachNoteLines + 16);
    note_->setPlainText(params_.note);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (params_.onNoteChanged) params_.onNoteChanged(note_->toPlainText());
    });
    column->addWidget(note_);

    column->addWidget(attachTitle(s.atach_files()));
    picker_ = new core_module::PavuFilePicker(false, false, params_.files);
    column->addWidget(picker_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)}));
    renderCustomFields();
}

void SalesOrdersCreationAttachSection::rebuild(Params params) {
    params_ = std::move(params);
    if (note_->toPlainText() != params_.note) {
        const QSignalBlocker quiet(note_);
        note_->setPlainText(params_.note);
    }
    if (picker_->controller() != params_.files) picker_->setController(params_.files);
    renderCustomFields();
}

void SalesOrdersCreationAttachSection::renderCustomFields() {
    const auto keys = attachFieldKeys(params_.customFields);
    const bool sameFields = keys == shownFieldKeys_;
    if (!sameFields) {
        for (const auto& field : fields_)
            if (field) {
                field->hide();
                field->setParent(nullptr);
                field->deleteLater();
            }
        fields_.clear();
        shownFieldKeys_ = keys;
    }
    for (std::size_t i = 0; i < params_.customFields.size(); ++i) {
        const CustomFieldEntity& definition = params_.customFields[i];
        const auto value = params_.customFieldValues.find(definition.field);
        core_module::PavuInputField::Params field{
            .value =
                value == params_.customFieldValues.end() ? QString() : QString::fromStdString(value->second),
            .onChanged =
                [this, i](const QString& text) {
                    if (i < params_.customFields.size() && params_.onCustomFieldChanged)
                        params_.onCustomFieldChanged(params_.customFields[i], text);
                },
            .label = QString::fromStdString(definition.fieldName),
            .isRequired = definition.isRequired,
            .hintText = erp_module::ErpTexts().hint_please_enter()};
        if (sameFields && fields_[i]) {
            fields_[i]->rebuild(std::move(field));
            continue;
        }
        auto* input = new core_module::PavuInputField(std::move(field));
        input->textBox()->setAccessibleName(QString::fromStdString(definition.fieldName));
        fieldsColumn_->addWidget(input);
        fields_.emplace_back(input);
    }
}

std::vector<core_module::PavuInputField*> SalesOrdersCreationAttachSection::customFieldInputs() const {
    std::vector<core_module::PavuInputField*> shown;
    for (const auto& field : fields_)
        if (field) shown.push_back(field);
    return shown;
}

}  // namespace erp_module
