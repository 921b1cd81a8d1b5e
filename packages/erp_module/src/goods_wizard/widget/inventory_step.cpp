#include "erp_module/src/goods_wizard/widget/inventory_step.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

QString inventoryText(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<QString> inventoryShownText(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<QString>(inventoryText(text));
}

QString inventoryLabelStyle(const QColor& color) {
    return QStringLiteral("QLabel { color: %1; font-size: 14px; background: transparent; }")
        .arg(color.name());
}

QWidget* inventoryScanButton(std::function<void()> onTap) {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    QColor tint = theme;
    tint.setAlphaF(0.1);
    auto* face = new QLabel(QStringLiteral("▥ ") + erp_module::ErpTexts::current().scan());
    face->setObjectName(QStringLiteral("inventoryScanFace"));
    face->setAttribute(Qt::WA_StyledBackground);
    face->setStyleSheet(QStringLiteral("#inventoryScanFace { color: %1; background: %2; border-radius: 8px; "
                                       "padding: 10px 12px; font-size: 14px; font-weight: 600; }")
                            .arg(theme.name(), tint.name(QColor::HexArgb)));
    auto* button = new zu_devora_zar::SingleGestureDetector;
    button->setChild(face);
    button->setOnTap(std::move(onTap));
    button->setAccessibleName(erp_module::ErpTexts::current().scan());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

InventoryInfoRow::InventoryInfoRow(QString label, QWidget* parent) : QWidget(parent), value_(new QLabel) {
    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(label);
    name->setStyleSheet(inventoryLabelStyle(colors.text2));
    row->addWidget(name);
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_->setMaximumHeight(value_->fontMetrics().lineSpacing() * 2 + 2);
    value_->setStyleSheet(inventoryLabelStyle(colors.text1));
    row->addWidget(value_, 1);
}

void InventoryInfoRow::setValue(const QString& value) {
    value_->setText(value);
}

QString InventoryInfoRow::value() const {
    return value_->text();
}

InventoryBarcodeCard::InventoryBarcodeCard(int number, QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString title = s.barcode_item_index().replace(QStringLiteral("%s"), QString::number(number));
    section_ = new FormSection(title);
    unit_ = new InventoryInfoRow(s.unit());
    specification_ = new InventoryInfoRow(s.specification());
    section_->addChild(unit_);
    section_->addChild(specification_);
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    barcode_ = new core_module::PavuInputField({.hintText = s.enter_barcode()});
    barcode_->setAccessibleName(title);
    barcode_->textBox()->setAccessibleName(title);
    row->addWidget(barcode_, 1);
    scan_ = inventoryScanButton([this] { scanInto(QPointer<InventoryBarcodeCard>(this)); });
    // each barcode card has its scan button
    scan_->setAccessibleName(erp_module::ErpTexts::current().scan() + QLatin1Char(' ') + title);
    scan_->setAccessibleDescription(title);
    row->addWidget(scan_);
    section_->addChild(line);
    column->addWidget(section_);
}

void InventoryBarcodeCard::render(const Immutable<GoodsBarcodeRowFormData>& row,
                                  std::function<void(const std::string&, const std::string&)> onChanged) {
    rowKey_ = row->rowKey;
    onChanged_ = std::move(onChanged);
    unit_->setValue(inventoryText(row->unitName));
    specification_->setValue(inventoryText(row->specText));
    specification_->setVisible(!row->specText.empty());
    shown_ = inventoryText(row->barcode);
    barcode_->rebuild({.value = inventoryShownText(row->barcode),
                       .onChanged =
                           [this](const QString& next) {
                               if (next == shown_) return;
                               shown_ = next;
                               if (onChanged_) onChanged_(rowKey_, next.toStdString());
                           },
                       .hintText = erp_module::ErpTexts::current().enter_barcode()});
}

QCoro::Task<> InventoryBarcodeCard::scanInto(QPointer<InventoryBarcodeCard> card) {
    // one scanner page at a time: a second request while one is open answers nothing
    auto scanning = core_module::Scanner::instance().scan(card);
    const std::optional<QString> code = co_await std::move(scanning);
    if (!card || !code || code->isEmpty()) co_return;
    if (card->onChanged_) card->onChanged_(card->rowKey_, code->toStdString());
}

QString InventoryBarcodeCard::title() const {
    return section_->titleLabel()->text();
}

bool InventoryBarcodeCard::showsSpecification() const {
    return specification_->isVisibleTo(this);
}

InventoryStep::InventoryStep(QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    tracking_ = new FormSection(s.product_structure_tracking());
    batch_ = new SwitchField(s.batch_management());
    shelfLife_ = new SwitchField(s.shelf_life_management());
    shelfLifeDays_ = new core_module::PavuInputField({.label = s.shelf_life_in_days(), .isRequired = true});
    earlyWarningDays_ = new core_module::PavuInputField({.label = s.early_warning_days()});
    shelfLifeDays_->setAccessibleName(s.shelf_life_in_days());
    earlyWarningDays_->setAccessibleName(s.early_warning_days());
    for (QWidget* child :
         std::initializer_list<QWidget*>{batch_, shelfLife_, shelfLifeDays_, earlyWarningDays_})
        tracking_->addChild(child);
    column->addWidget(tracking_);
    cardsColumn_ = new QVBoxLayout;
    cardsColumn_->setContentsMargins(0, 0, 0, 0);
    cardsColumn_->setSpacing(8);
    column->addLayout(cardsColumn_);
    empty_ = new PriceRowsEmptyView;
    column->addWidget(empty_);
    column->addStretch(1);
}

void InventoryStep::render(const GoodsCreateEditState& state, bool isEditMode,
                           InventoryStepCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    const auto s = erp_module::ErpTexts::current();
    const auto& form = *state.inventoryForm;
    tracking_->setCorners(isEditMode ? FormSection::joinedCorners() : FormSection::standardCorners());
    batch_->render(form.batchManagement, form.shelfLifeManagement
                                             ? nullptr
                                             : FigmaSwitch::OnChanged(callbacks_.onBatchManagementChanged));
    shelfLife_->render(form.shelfLifeManagement, callbacks_.onShelfLifeManagementChanged);
    // hidden, not cleared: the texts stay in the state while shelf life is off
    shelfLifeDays_->setVisible(form.shelfLifeManagement);
    earlyWarningDays_->setVisible(form.shelfLifeManagement);
    const auto dayField = [&](core_module::PavuInputField* field, QString& shown, const std::string& value,
                              const QString& label, bool isRequired,
                              std::function<void(const std::string&)> onChanged) {
        shown = inventoryText(value);
        field->rebuild(
            {.value = inventoryShownText(value),
             .onChanged =
                 [&shown, onChanged](const QString& next) {
                     if (next == shown) return;
                     shown = next;
                     if (onChanged) onChanged(next.toStdString());
                 },
             .label = label,
             .isRequired = isRequired,
             .hintText = s.enter_day(),
             .refusal = [label](const QString& text) { return goodsDaysRule().refusalOf(label, text); }});
    };
    dayField(shelfLifeDays_, shownShelfLifeDays_, form.shelfLifeDays, s.shelf_life_in_days(), true,
             callbacks_.onShelfLifeDaysChanged);
    dayField(earlyWarningDays_, shownEarlyWarningDays_, form.earlyWarningDays, s.early_warning_days(), false,
             callbacks_.onEarlyWarningDaysChanged);

    const auto& rows = form.barcodeRows;
    while (cards_.size() > rows.size()) {
        delete cards_.back();
        cards_.pop_back();
    }
    while (cards_.size() < rows.size()) {
        auto* card = new InventoryBarcodeCard(int(cards_.size()) + 1);
        cardsColumn_->addWidget(card);
        cards_.push_back(card);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) cards_[i]->render(rows[i], callbacks_.onBarcodeChanged);
    empty_->setVisible(rows.empty());
}

bool InventoryStep::showsEmptyView() const {
    return empty_->isVisibleTo(this);
}

}  // namespace erp_module
