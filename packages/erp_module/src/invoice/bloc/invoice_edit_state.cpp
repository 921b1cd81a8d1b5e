#include "erp_module/src/invoice/bloc/invoice_edit_state.h"

#include "erp_module/src/entity/invoice_info_entity.h"

#include <QStringList>

namespace erp_module {

namespace {

QString invoiceStateRecord(bool present, const char* type) {
    return present ? QStringLiteral("Instance of '%1'").arg(QLatin1String(type)) : QStringLiteral("null");
}

QString invoiceStateDate(const std::optional<QDateTime>& date) {
    return date ? date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QStringLiteral("null");
}

QString invoiceStateList(std::size_t count, const char* type) {
    QStringList items;
    for (std::size_t i = 0; i < count; ++i) items << invoiceStateRecord(true, type);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString invoiceStateFlag(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

QString InvoiceEditState::toString() const {
    const QStringList fields = {
        QStringLiteral("pageStatus: ") +
            core_module::dataLoadingStatusName(pageStatus, core_module::DataLoadingStatusName::withType),
        QStringLiteral("data: ") + invoiceStateRecord(data != nullptr, "InvoiceInfoEntity"),
        QStringLiteral("invoiceNo: ") + QString::fromStdString(invoiceNo),
        QStringLiteral("invoiceDate: ") + invoiceStateDate(invoiceDate),
        QStringLiteral("dueDate: ") + invoiceStateDate(dueDate),
        QStringLiteral("customer: ") + invoiceStateRecord(customer.has_value(), "CustomerEntity"),
        QStringLiteral("currency: ") + invoiceStateRecord(currency.has_value(), "CurrencyEntity"),
        QStringLiteral("salesperson: ") + invoiceStateRecord(salesperson.has_value(), "EmployeeEntity"),
        QStringLiteral("paymentTerms: ") +
            invoiceStateRecord(paymentTerms.has_value(), "PaybackPeriodEntity"),
        QStringLiteral("note: ") + QString::fromStdString(note),
        QStringLiteral("errorMessage: ") + errorMessage.value_or(QStringLiteral("null")),
        QStringLiteral("skuList: ") + invoiceStateList(skuList.size(), "SkuItem"),
        QStringLiteral("staticList: ") + invoiceStateList(staticList.size(), "SalesOrdersStaticObject"),
        QStringLiteral("includeTaxGoods: ") + invoiceStateFlag(includeTaxGoods),
        QStringLiteral("etimsPayment: ") + invoiceStateRecord(etimsPayment.has_value(), "EtimsPaymentEntity"),
        QStringLiteral("showEtims: ") + invoiceStateFlag(showEtims),
    };
    return QStringLiteral("InvoiceEditState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace erp_module
