#include "erp_module/src/goods_wizard/widget/etims_details_step.h"

#include "core_module/src/design/r.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp_module {

namespace {

const char* const kEtimsProductTypes[2] = {kGoodsEtimsFinishedProducts, kGoodsEtimsRawMaterials};

QString etimsOptionFace(bool selected, const QString& label) {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const auto& colors = core_module::R::color();
    return QStringLiteral("<span style=\"color:%1; font-size:16px\">%2</span>&nbsp;&nbsp;%3")
        .arg((selected ? theme : colors.iconGray).name(),
             selected ? QStringLiteral("◉") : QStringLiteral("○"), label.toHtmlEscaped());
}

}  // namespace

std::optional<QString> etimsOptionText(GoodsEtimsSelectorType type,
                                       const std::optional<GoodsEtimsOptionData>& option) {
    if (!option) return std::nullopt;
    if (type == GoodsEtimsSelectorType::itemClassificationCode)
        return QString::fromStdString(option->code + " - " + option->name);
    return QString::fromStdString(option->name);
}

EtimsDetailsStep::EtimsDetailsStep(QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    card_ = new FormSection(QString());
    card_->addChild(new FieldLabel(s.etims_product_type(), true));
    auto* options = new QWidget;
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const QString labels[2] = {s.finished_products(), s.raw_materials()};
    for (int i = 0; i < 2; ++i) {
        auto* face = new QLabel;
        face->setObjectName(QStringLiteral("etimsProductTypeFace"));
        face->setAttribute(Qt::WA_StyledBackground);
        face->setTextFormat(Qt::RichText);
        face->setWordWrap(true);
        face->setStyleSheet(
            QStringLiteral("#etimsProductTypeFace { background: %1; border-radius: 8px; padding: 12px; }")
                .arg(core_module::R::color().backgroundGray.name()));
        auto* option = new zu_devora_zar::SingleGestureDetector;
        option->setChild(face);
        option->setAccessibleName(labels[i]);
        option->setCursor(Qt::PointingHandCursor);
        row->addWidget(option, 1);
        options_[std::size_t(i)] = option;
    }
    card_->addChild(options);
    const QString fieldLabels[4] = {s.packaging_unit(), s.quantity_unit(), s.origin_country(),
                                    s.item_classification_code()};
    const QString hints[4] = {s.select_packaging_unit(), s.select_quantity_unit(), s.select_origin_country(),
                              s.select_item_classification_code()};
    for (std::size_t i = 0; i < 4; ++i) {
        fields_[i] = new WizardSelectorField(fieldLabels[i], true, hints[i]);
        card_->addChild(fields_[i]);
    }
    column->addWidget(card_);
    column->addStretch(1);
}

void EtimsDetailsStep::render(const GoodsCreateEditState& state, bool isEditMode,
                              EtimsStepCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    const auto s = erp_module::ErpTexts::current();
    const auto& form = *state.etimsForm;
    card_->setCorners(isEditMode ? FormSection::joinedCorners() : FormSection::standardCorners());
    const QString labels[2] = {s.finished_products(), s.raw_materials()};
    for (std::size_t i = 0; i < 2; ++i) {
        selected_[i] = form.productType == kEtimsProductTypes[i];
        static_cast<QLabel*>(options_[i]->child())->setText(etimsOptionFace(selected_[i], labels[i]));
        options_[i]->setAccessibleDescription(selected_[i] ? erp_module::ErpTexts::current().selected_t()
                                                           : QString());
        const std::string value = kEtimsProductTypes[i];
        auto send = callbacks_.onProductTypeChanged;
        // the selected option sends again: the tap is the user's choice, not a change
        options_[i]->setOnTap([send, value] {
            if (send) send(value);
        });
    }
    values_ = {form.packagingUnit, form.quantityUnit, form.originCountry, form.itemClassificationCode};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto type = GoodsEtimsSelectorType(i);
        fields_[i]->render(etimsOptionText(type, values_[i]), [this, type] { openSheet(type); });
    }
}

bool EtimsDetailsStep::isProductTypeSelected(int index) const {
    return selected_[std::size_t(index)];
}

void EtimsDetailsStep::openSheet(GoodsEtimsSelectorType type) {
    GoodsEtimsSelectorBottomSheet::Params params;
    params.initialValue = values_[std::size_t(type)];
    std::function<void(const GoodsEtimsOptionData&)> pick;
    switch (type) {
        case GoodsEtimsSelectorType::packagingUnit:
            pick = callbacks_.onPackagingUnitChanged;
            break;
        case GoodsEtimsSelectorType::quantityUnit:
            pick = callbacks_.onQuantityUnitChanged;
            break;
        case GoodsEtimsSelectorType::originCountry:
            pick = callbacks_.onOriginCountryChanged;
            break;
        case GoodsEtimsSelectorType::itemClassificationCode:
            pick = callbacks_.onItemClassificationCodeChanged;
            break;
    }
    params.onSelected = [pick](std::optional<GoodsEtimsOptionData> option) {
        if (option && pick) pick(*option);
    };
    std::make_shared<GoodsEtimsSelectorBottomSheet>(std::move(params), type)->show();
}

}  // namespace erp_module
