/*
 * Writes the editor's form as text, handing stateText one writer for records and one for the
 * custom-field values.
 */
#include "erp_module/src/customer/bloc/customer_editor_state.h"

#include "core_base/src/bloc/state_text.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace erp_module {

namespace {

// In key order, as the map keeps it: a = "1" and b = "" give "{a: 1, b: }", and no values give
// "{}".
QString customerEditorFieldValuesText(const CustomFieldValueMap& values) {
    QStringList entries;
    for (const auto& [key, value] : values)
        entries << QString::fromStdString(key) + QStringLiteral(": ") + QString::fromStdString(value);
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

QString CustomerEditorState::toString() const {
    // The first writer names its return type through toJson(), so it is no candidate for a type
    // without that method; this leaves the map to the second writer.
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const auto& record) -> decltype(QString::fromStdString(record.toJson().dump())) {
                       return QString::fromStdString(record.toJson().dump());
                   },
                   [](const CustomFieldValueMap& values) { return customerEditorFieldValuesText(values); }});
}

}  // namespace erp_module
