#include "erp_module/src/pricing/tax_label.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/text/decimal_rate_text.h"

#include <map>

namespace erp_module {

namespace {

constexpr int64_t kTaxTypeRateless = 1;

}  // namespace

QString taxLabel(const std::string& name, const std::string& rate, bool rateless) {
    const QString shownName = QString::fromStdString(name).trimmed().isEmpty() ? erp_module::ErpTexts().tax()
                                                                               : QString::fromStdString(name);
    if (rateless) return shownName;
    return shownName + QLatin1Char('(') + QString::fromStdString(decimalRateText(rate)) +
           QStringLiteral("%)");
}

QString taxLabel(const TaxTypeEntity& taxType) {
    return taxLabel(taxType.taxName, taxType.taxRate, taxType.emptyRateFlag == kTaxTypeRateless);
}

QString taxLabel(const SaleTaxSelection& selection) {
    if (QString::fromStdString(selection.selectionName()).trimmed().isEmpty()) return {};
    return taxLabel(selection.selectionName(), selection.aggregateRate());
}

std::vector<QString> taxRowLabels(const std::vector<TaxTypeEntity>& rows) {
    std::vector<QString> labels;
    std::map<QString, std::vector<std::string>> idsByLabel;
    for (const auto& row : rows) {
        labels.push_back(taxLabel(row));
        idsByLabel[labels.back()].push_back(row.id);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& ids = idsByLabel[labels[i]];
        bool twoTaxes = false;
        for (const auto& id : ids) twoTaxes = twoTaxes || id != rows[i].id;
        if (twoTaxes && !rows[i].id.empty())
            labels[i] += QStringLiteral(" #") + QString::fromStdString(rows[i].id);
    }
    return labels;
}

TaxTypeEntity taxTypeOfRow(const SalesOrdersStaticTax& row) {
    if (!row.taxType.id.empty()) return row.taxType;
    TaxTypeEntity bare;
    bare.taxRate = row.rate;
    return bare;
}

void labelTaxRows(std::vector<SalesOrdersStaticObject>& rows) {
    std::vector<SalesOrdersStaticTax*> taxes;
    std::vector<TaxTypeEntity> types;
    for (auto& row : rows)
        if (auto* tax = std::get_if<SalesOrdersStaticTax>(&row)) {
            taxes.push_back(tax);
            types.push_back(taxTypeOfRow(*tax));
        }
    const std::vector<QString> labels = taxRowLabels(types);
    for (std::size_t i = 0; i < taxes.size(); ++i) taxes[i]->label = labels[i].toStdString();
}

QString taxRowLabel(const SalesOrdersStaticTax& row) {
    return row.label.empty() ? taxLabel(taxTypeOfRow(row)) : QString::fromStdString(row.label);
}

}  // namespace erp_module
