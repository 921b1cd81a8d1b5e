#include "data_module/src/entity/store_payment_kind.h"

namespace data_module {

bool isPesapalTerminal(const service_module::OpenStorePayment& method) {
    if (!isOnlinePayment(method) || !method.platformName ||
        method.platformName->trimmed().toLower() != QLatin1String("pesapal"))
        return false;
    const QString own = method.name.trimmed().toLower();
    return own == QLatin1String("pesapal") || own == QLatin1String("terminal") ||
           own == QLatin1String("pesapal terminal");
}

}  // namespace data_module
