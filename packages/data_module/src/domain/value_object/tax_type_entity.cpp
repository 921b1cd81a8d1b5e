/*
 * Defines the tax type entity and builds its display text.
 */
#include "data_module/src/domain/value_object/tax_type_entity.h"

#include "core_base/src/helper/money_formatter.h"
#include "data_module/generated/json/json_entity_codec.h"

#include <QString>

namespace data_module {

PAVU_DEFINE_ENTITY(TaxTypeEntity)

QString TaxTypeEntity::displayText() const {
    const QString name = QString::fromStdString(taxName);
    // The flag alone decides: with flag 0, an empty taxRate still gets the brackets and percent
    // sign.
    if (emptyRateFlag == 1) return name;
    return name + QStringLiteral("(") + core_module::MoneyFormatter::format(taxRate, {.decimalDigits = 2}) +
           QStringLiteral("%)");
}

}  // namespace data_module
