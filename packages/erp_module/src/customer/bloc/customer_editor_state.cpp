#include "erp_module/src/customer/bloc/customer_editor_state.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace erp_module {

namespace {

QString customerEditorStateText(const std::string& text) {
    return QString::fromStdString(text);
}

QString customerEditorStateText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

QString customerEditorStateText(const std::optional<int64_t>& number) {
    return number ? QString::number(*number) : QStringLiteral("null");
}

// A record as its written form.
template <class Entity>
QString customerEditorStateRecord(const std::optional<Entity>& record) {
    return record ? QString::fromStdString(record->toJson().dump()) : QStringLiteral("null");
}

template <class Entity>
QString customerEditorStateRecords(const std::vector<Entity>& records) {
    QStringList texts;
    for (const auto& record : records) texts << QString::fromStdString(record.toJson().dump());
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QString CustomerEditorState::toString() const {
    QString images = QStringLiteral("null");
    if (headImgList) {
        QStringList urls;
        for (const auto& url : *headImgList) urls << QString::fromStdString(url);
        images = QLatin1Char('[') + urls.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    QStringList values;
    for (const auto& [key, value] : customFieldValueMap)
        values << QString::fromStdString(key) + QStringLiteral(": ") + QString::fromStdString(value);
    const QStringList parts = {
        QStringLiteral("customerType: ") + QString::number(customerType),
        QStringLiteral("name: ") + customerEditorStateText(name),
        QStringLiteral("category: ") + customerEditorStateRecord(category),
        QStringLiteral("price: ") + customerEditorStateRecord(price),
        QStringLiteral("contact: ") + customerEditorStateText(contact),
        QStringLiteral("phone: ") + customerEditorStateText(phone),
        QStringLiteral("email: ") + customerEditorStateText(email),
        QStringLiteral("paybackPeriod: ") + customerEditorStateRecord(paybackPeriod),
        QStringLiteral("supplier: ") + customerEditorStateRecord(supplier),
        QStringLiteral("address: ") + customerEditorStateText(address),
        QStringLiteral("region: ") + customerEditorStateText(region),
        QStringLiteral("city: ") + customerEditorStateText(city),
        QStringLiteral("province: ") + customerEditorStateText(province),
        QStringLiteral("country: ") + customerEditorStateText(country),
        QStringLiteral("countryID: ") + customerEditorStateText(countryID),
        QStringLiteral("postCode: ") + customerEditorStateText(postCode),
        QStringLiteral("note: ") + customerEditorStateText(note),
        QStringLiteral("headImgList: ") + images,
        QStringLiteral("person: ") + customerEditorStateRecord(person),
        QStringLiteral("lat: ") + customerEditorStateText(lat),
        QStringLiteral("lng: ") + customerEditorStateText(lng),
        QStringLiteral("customFields: ") + customerEditorStateRecords(customFields),
        QStringLiteral("customFieldValueMap: {") + values.join(QStringLiteral(", ")) + QLatin1Char('}'),
        QStringLiteral("currency: ") + customerEditorStateRecord(currency),
        QStringLiteral("taxIdentificationNumber: ") + customerEditorStateText(taxIdentificationNumber),
    };
    return QStringLiteral("CustomerEditorState(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace erp_module
