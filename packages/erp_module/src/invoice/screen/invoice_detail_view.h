#pragma once

#include "erp_module/src/entity/invoice_info_entity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core_module {
class EtimsDetailMobileBox;
}

namespace erp_module {

// The head of an invoice: number and total, the customer (a tap opens it) and date, the status tags.
class InvoiceDetailHeaderCard : public QWidget {
    Q_OBJECT
public:
    InvoiceDetailHeaderCard(const InvoiceInfoFormEntity& form, std::function<void()> onCustomerTap,
                            QWidget* parent = nullptr);

    // Number, amount, customer name and date, as shown.
    QStringList texts() const { return texts_; }
    QWidget* customerTap() const { return customer_; }

private:
    QStringList texts_;
    QWidget* customer_ = nullptr;
};

// The "Details" tab of an invoice: the lines with the totals, the taxes and the local-currency
// lines, the eTIMS box when eTIMS is on, then salesperson, terms, due date, notes and files.
class InvoiceDetailTabView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool showEtims = false;
        bool showTax = false;  // the business configuration's tax display switch
    };
    InvoiceDetailTabView(const InvoiceInfoEntity& data, Params params, QWidget* parent = nullptr);

    // The label and value rows of both cards, top to bottom (a line without a label has an
    // empty one).
    const std::vector<std::pair<QString, QString>>& rows() const { return rows_; }
    // Null with eTIMS off.
    core_module::EtimsDetailMobileBox* etimsBox() const { return etimsBox_; }

    // The company amount of one unit of the invoice's currency: "exchangeRate" over "magnifyNum".
    static std::string unitRateOf(const InvoiceInfoFormEntity& form);
    // The invoice's total in the company's currency at that rate, exact.
    static std::string localTotalOf(const InvoiceInfoFormEntity& form);
    // Whether the local-currency lines show: a company of several currencies, an invoice in another.
    static bool showsLocalCurrency(const InvoiceInfoFormEntity& form);

private:
    QWidget* itemsCard(const InvoiceInfoEntity& data, const Params& params);
    QWidget* infoCard(const InvoiceInfoFormEntity& form, const Params& params);
    void addTaxRows(QLayout* column, const InvoiceInfoEntity& data);
    void addLocalCurrencyLines(QLayout* column, const InvoiceInfoFormEntity& form);
    void addRow(QLayout* column, const QString& label, const QString& value, bool bold = false);
    void addInfoRow(QLayout* column, const QString& label, const QString& value);

    std::vector<std::pair<QString, QString>> rows_;
    core_module::EtimsDetailMobileBox* etimsBox_ = nullptr;
};

}  // namespace erp_module
