#include "pos_module/src/screen/settlement/payment/country_flag_box.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/helper/image_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace pos_module {

CountryFlagBox::CountryFlagBox(int side, QWidget* parent) : QWidget(parent), side_(side) {
    setFixedSize(side, side);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CountryFlagBox::follow(const std::optional<service_module::OpenCountry>& country) {
    const QString url = PaymentEditOnlineAmountDeskCell::flagUrl(country);
    if (picture_ && url == shownUrl_) return;
    delete picture_;
    shownUrl_ = url;
    // without a host there is no flag to show
    picture_ = url.isEmpty() ? new QWidget
                             : core_module::ImageUtils::networkImage(url, {.height = side_, .width = side_});
    picture_->setObjectName(QStringLiteral("flag"));
    layout()->addWidget(picture_);
}

QLineEdit* customerNumberField(const QString& method, QWidget* parent) {
    auto* number = new QLineEdit(parent);
    number->setObjectName(QStringLiteral("customerNumber"));
    number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    number->setPlaceholderText(core_module::StringExt::format(
        pos_module::PosTexts::current().please_enter_the_customer_number(), method));
    number->setAccessibleName(number->placeholderText());
    new FormattedInputValidator(number, {core_module::digitsOnlyInputFormatter()});
    return number;
}

}  // namespace pos_module
