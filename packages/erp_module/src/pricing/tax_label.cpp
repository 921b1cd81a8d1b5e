/*
 * Builds the tax texts shown on document lines and in totals blocks. For a totals block,
 * labelTaxRows collects the tax rows, turns them into tax types, has taxRowLabels word them
 * together and writes the texts back; taxRowLabel later reads the stored text or words the row
 * alone.
 */
#include "erp_module/src/pricing/tax_label.h"

#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <map>

namespace erp_module {

namespace {

constexpr int64_t kTaxTypeRateless = 1;
constexpr int kTaxLabelRatePlaces = 2;

}  // namespace

QString rateWithTwoPlaces(const std::string& rate) {
    QString text =
        QString::fromStdString(core_module::roundedDecimalText(core_module::parseDecimalOrZero(rate), 2));
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    // Rounding leaves at most two decimals, so the count of zeros is not negative. "16.5" has its
    // point at 2 and a size of 4, one decimal, and gains one zero; "16" first becomes "16." and
    // gains two.
    return text + QString(2 - (text.size() - point - 1), QLatin1Char('0'));
}

QString taxLabel(const TaxTypeEntity& taxType) {
    // Both must be missing: a tax with an id but a blank name goes on below, with the general tax
    // word and its rate as sent.
    const bool bare = taxType.id.empty() && QString::fromStdString(taxType.taxName).trimmed().isEmpty();
    if (bare) return bareRateTaxLabel(taxType.taxRate);
    const QString name = QString::fromStdString(taxType.taxName).trimmed().isEmpty()
                             ? erp_module::ErpTexts().tax()
                             : QString::fromStdString(taxType.taxName);
    if (taxType.emptyRateFlag == kTaxTypeRateless) return name;
    return name + QLatin1Char('(') + QString::fromStdString(taxType.taxRate) + QStringLiteral("%)");
}

QString bareRateTaxLabel(const std::string& rate) {
    return erp_module::ErpTexts().tax() + QLatin1Char('(') + rateWithTwoPlaces(rate) + QStringLiteral("%)");
}

QString lineTaxLabel(const SaleTaxSelection& selection) {
    return QString::fromStdString(selection.label());
}

QString lineTaxLabel(const TaxTypeEntity& taxType) {
    if (taxType.emptyRateFlag == kTaxTypeRateless) return QString::fromStdString(taxType.taxName);
    return QString::fromStdString(taxType.taxName) + QStringLiteral(": ") +
           QString::fromStdString(taxType.taxRate) + QLatin1Char('%');
}

QString lineTaxRateLabel(const std::string& rate) {
    core_module::MoneyFormatOptions options;
    options.decimalDigits = kTaxLabelRatePlaces;
    return erp_module::ErpTexts().tax_rate() + QStringLiteral(": ") +
           core_module::MoneyFormatter::format(std::string_view(rate), options) + QLatin1Char('%');
}

std::vector<QString> taxRowLabels(const std::vector<TaxTypeEntity>& rows) {
    std::vector<QString> labels;
    // Ids are grouped under the plain label. The second loop looks up each label before it adds a
    // suffix to it, so the keys still match.
    std::map<QString, std::vector<std::string>> idsByLabel;
    for (const auto& row : rows) {
        labels.push_back(taxLabel(row));
        idsByLabel[labels.back()].push_back(row.id);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& ids = idsByLabel[labels[i]];
        bool twoTaxes = false;
        // Two rows of the same id are one tax and stay plain. With ids 12 and 15 under one label
        // both rows get their suffix; a row without an id stays plain while its twin is marked.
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
    // These point into rows, which must not grow or shrink until the labels are written. taxes and
    // types are filled in step, so index i means the same row in both and in labels.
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
