/*
 * Joins the codes and the rate into one line and marks its direction; the rate is neither parsed
 * nor rounded here.
 */
#include "erp_module/src/text/exchange_rate_text.h"

#include "core_base/src/helper/text_direction.h"

namespace erp_module {

QString exchangeRateText(const QString& foreignCode, const QString& rate, const QString& localCode) {
    return core_module::leftToRightRun(QStringLiteral("1 ") + foreignCode + QStringLiteral(" = ") + rate +
                                       QLatin1Char(' ') + localCode);
}

}  // namespace erp_module
