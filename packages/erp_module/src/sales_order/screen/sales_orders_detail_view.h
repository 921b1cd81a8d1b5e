#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace erp_module {

// The "Details" tab of a sales order: the goods with the totals, taxes and currency lines, then the
// other information (salesperson, delivery, address, custom fields, notes, files).
class SalesOrdersDetailView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool showTax = false;  // the business configuration's tax display switch
        std::function<void(QString)> onCall;
    };
    SalesOrdersDetailView(const SaleDetailInfoEntity& data, const List<CustomFieldEntity>& customerFields,
                          Params params, QWidget* parent = nullptr);

    // The label and value rows of both cards, top to bottom (a line without a label has an
    // empty one).
    const std::vector<std::pair<QString, QString>>& rows() const { return rows_; }
    // The company amount of the order's actual amount at its saved rate.
    static std::string localAmountOf(const SaleRecordEntity& form);
    // The rate of one unit: "exchangeRate" divided by "magnifyNum".
    static std::string unitRateOf(const SaleRecordEntity& form);

private:
    QWidget* goodsCard(const SaleDetailInfoEntity& data, const Params& params);
    QWidget* otherCard(const SaleDetailInfoEntity& data, const List<CustomFieldEntity>& customerFields,
                       const Params& params);
    void addTaxRows(QLayout* column, const SaleDetailInfoEntity& data);
    void addTotalRow(QLayout* column, const QString& label, const QString& value, bool bold = false);
    void addValueRow(QLayout* column, const QString& label, const QString& value);

    std::vector<std::pair<QString, QString>> rows_;
};

}  // namespace erp_module
