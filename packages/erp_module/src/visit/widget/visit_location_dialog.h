#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace erp_module::VisitDialogUtil {

// "Location anomaly": the first line (an address, left out when empty), the grey message, a small
// map at the coordinates when both are given, and Cancel and Confirm. Completes with true after
// Confirm; Cancel or a tap beside it gives false.
struct LocationAnomaly {
    QString firstLine;
    QString message;
    std::optional<QString> cancelTitle;
    std::optional<QString> confirmTitle;
    QString lat;
    QString lng;
};

// The dialog's content, for the confirm dialog that shows it.
QWidget* locationAnomalyContent(const LocationAnomaly& anomaly);
QCoro::Task<bool> showLocationDialog(LocationAnomaly anomaly);
// The same operation under its other name.
inline QCoro::Task<bool> showLocationAnomaly(LocationAnomaly anomaly) {
    return showLocationDialog(std::move(anomaly));
}

}  // namespace erp_module::VisitDialogUtil
