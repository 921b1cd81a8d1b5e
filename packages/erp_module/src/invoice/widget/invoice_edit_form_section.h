#pragma once

#include "erp_module/src/ui/erp_selection_fields.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class PavuInputField;
}

namespace erp_module {

// The head of the invoice editor in a white card: customer and currency, date, number,
// salesperson, payment terms, due date and the eTIMS payment type. A selection is one button named
// by its label; a field that may not change is grey and takes no tap.
class InvoiceEditFormSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString customer;
        bool customerTappable = false;
        bool showCurrency = false;
        QString currency;
        bool currencyTappable = false;
        std::optional<QDateTime> date;
        QString invoiceNo;
        QString salesperson;
        QString paymentTerms;
        std::optional<QDateTime> dueDate;
        bool showEtims = false;
        QString etimsPayment;
        std::function<void()> onCustomer;
        std::function<void()> onCurrency;
        std::function<void()> onDate;
        std::function<void(const QString&)> onInvoiceNoChanged;
        std::function<void()> onSalesperson;
        std::function<void()> onPaymentTerms;
        std::function<void()> onEtimsPayment;
    };

    explicit InvoiceEditFormSection(Params params, QWidget* parent = nullptr);

    // The owner's render from a new editor state; the number being typed stays.
    void rebuild(Params params);

    // The tap area of a selection, or the number's field, by its label.
    QWidget* field(const QString& label) const;
    QString valueOf(const QString& label) const;
    bool isTappable(const QString& label) const;

private:
    QWidget* addSelection(const QString& label, bool required);
    void renderSelection(const QString& label, const QString& value, bool tappable,
                         const std::function<void()>& onTap);

    Params params_;
    ErpSelectionFields selections_;
    core_module::PavuInputField* number_ = nullptr;
};

}  // namespace erp_module
