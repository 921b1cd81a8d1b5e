#pragma once

#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

// What the exemption dialog answers on Confirm: the chosen flag and the tax amount it was given.
struct ExemptionSettingResult {
    bool isSelected = false;
    std::string taxAmount;
    bool operator==(const ExemptionSettingResult&) const = default;
};

// The three values both layouts show.
struct ExemptionSettingValues {
    bool isExempt = false;
    std::string taxAmount = "0";  // the tax exemption waives
    std::vector<data_module::SkuVoItem> skuVoItems;
};

// Each line followed directly by its promotion children, as the dialog lists them.
std::vector<data_module::SkuVoItem> flattenExemptionLines(const std::vector<data_module::SkuVoItem>& lines);
// The desktop's "Tax Rate" column: "VAT(16.0000%)", the name alone for a type without a rate, the
// line's bare rate without a type.
QString exemptionTaxLabel(const data_module::SkuVoItem& line);

// "Exemption Settings": tax exemption on or off for the whole order, with the lines it touches.
class ExemptionSettingPage : public QWidget {
    Q_OBJECT
public:
    explicit ExemptionSettingPage(ExemptionSettingValues values, QWidget* parent = nullptr);

    using QWidget::show;

    // As a dialog over the root navigator: the chosen flag with the unchanged amount text, or
    // none when it was closed.
    static QCoro::Task<std::optional<ExemptionSettingResult>> show(bool isExempt,
                                                                   std::vector<data_module::SkuVoItem> lines,
                                                                   std::string taxAmount);

    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }

private:
    core_module::ResponsiveWrapper* wrapper_;
};

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::ExemptionSettingResult)
