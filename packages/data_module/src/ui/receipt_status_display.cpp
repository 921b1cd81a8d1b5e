/*
 * Gives a receipt status its text, icon and two colours. receiptStatusLook() is the single place
 * that ties a status to its look, and each public function takes one part from it. Text and
 * colours are held as member pointers and resolved at the call, so they follow the language and
 * palette current at that moment.
 */
#include "data_module/src/ui/receipt_status_display.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"

#include <QColor>
#include <QString>

#include <optional>

namespace data_module {

namespace {

// How one status shows: its text, icon and colours.
struct ReceiptStatusLook {
    QString (core_module::S::*label)() const;
    std::string_view icon;
    QColor core_module::AppColors::*text;
    QColor core_module::AppColors::*background;
};

// A draft shows as the submitted order it will become.
std::optional<ReceiptStatusLook> receiptStatusLook(ReceiptStatus status) {
    using S = core_module::S;
    using C = core_module::AppColors;
    // Without a default label, a compiler's switch warning can point out a status that has no case
    // here.
    switch (status) {
        case ReceiptStatus::draft:
        case ReceiptStatus::submitted:
            return ReceiptStatusLook{&S::submitted, "images/plane.svg", &C::buttonBlue, &C::blue8};
        case ReceiptStatus::approved:
            return ReceiptStatusLook{&S::approved_t, "images/checks.svg", &C::yellow500, &C::poppy50};
        case ReceiptStatus::inTransit:
            return ReceiptStatusLook{&S::in_transit, "images/truck.svg", &C::chestnut80, &C::chestnut50};
        case ReceiptStatus::completed:
            return ReceiptStatusLook{&S::completed, "images/check_circle.svg", &C::theme, &C::theme8};
        case ReceiptStatus::rejected:
            return ReceiptStatusLook{&S::rejected, "images/x_bold.svg", &C::deleteRed, &C::backgroundRed};
    }
    // Reached by a value that no case names; the callers then answer an empty text, an empty icon
    // name or an invalid QColor.
    return std::nullopt;
}

}  // namespace

QString label(ReceiptStatus status) {
    const auto look = receiptStatusLook(status);
    return look ? (core_module::S::current().*look->label)() : QString();
}

std::string_view icon(ReceiptStatus status) {
    const auto look = receiptStatusLook(status);
    // The view refers to a string literal, so it stays valid after the local look is gone.
    return look ? look->icon : std::string_view();
}

QColor textColor(ReceiptStatus status) {
    const auto look = receiptStatusLook(status);
    return look ? core_module::R::color().*look->text : QColor();
}

QColor backgroundColor(ReceiptStatus status) {
    const auto look = receiptStatusLook(status);
    return look ? core_module::R::color().*look->background : QColor();
}

}  // namespace data_module
