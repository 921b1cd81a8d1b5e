#include "data_module/src/ui/receipt_status_display.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"

#include <QColor>
#include <QString>

namespace data_module {

// A draft shows as the submitted order it will become.
QString label(ReceiptStatus status) {
    const auto s = core_module::S::current();
    switch (status) {
        case ReceiptStatus::draft:
        case ReceiptStatus::submitted:
            return s.submitted();
        case ReceiptStatus::approved:
            return s.approved_t();
        case ReceiptStatus::inTransit:
            return s.in_transit();
        case ReceiptStatus::completed:
            return s.completed();
        case ReceiptStatus::rejected:
            return s.rejected();
    }
    return {};
}

std::string_view icon(ReceiptStatus status) {
    switch (status) {
        case ReceiptStatus::draft:
        case ReceiptStatus::submitted:
            return "images/plane.svg";
        case ReceiptStatus::approved:
            return "images/checks.svg";
        case ReceiptStatus::inTransit:
            return "images/truck.svg";
        case ReceiptStatus::completed:
            return "images/check_circle.svg";
        case ReceiptStatus::rejected:
            return "images/x_bold.svg";
    }
    return {};
}

QColor textColor(ReceiptStatus status) {
    const auto& c = core_module::R::color();
    switch (status) {
        case ReceiptStatus::draft:
        case ReceiptStatus::submitted:
            return c.buttonBlue;
        case ReceiptStatus::approved:
            return c.yellow500;
        case ReceiptStatus::inTransit:
            return c.chestnut80;
        case ReceiptStatus::completed:
            return c.theme;
        case ReceiptStatus::rejected:
            return c.deleteRed;
    }
    return {};
}

QColor backgroundColor(ReceiptStatus status) {
    const auto& c = core_module::R::color();
    switch (status) {
        case ReceiptStatus::draft:
        case ReceiptStatus::submitted:
            return c.blue8;
        case ReceiptStatus::approved:
            return c.poppy50;
        case ReceiptStatus::inTransit:
            return c.chestnut50;
        case ReceiptStatus::completed:
            return c.theme8;
        case ReceiptStatus::rejected:
            return c.backgroundRed;
    }
    return {};
}

}  // namespace data_module
