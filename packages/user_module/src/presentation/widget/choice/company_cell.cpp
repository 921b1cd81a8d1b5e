/*
 * Turns a company into a choice cell: the logo is built first and handed to the ChoiceCellBox
 * base, which settles the look; the constructor body then fades the picture of a disabled cell.
 */
#include "user_module/src/presentation/widget/choice/company_cell.h"

#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace user_module {

namespace {

QWidget* companyCellLogo(const data_module::CompanyEntity& company) {
    if (!CompanyCell::hasLogo(company))
        return new core_module::AssetImage(
            QStringLiteral("images/company.svg"),
            QSizeF(CompanyCell::kPlaceholderSize, CompanyCell::kPlaceholderSize));
    core_module::NetworkImageOptions options;
    // Half the side: 24 on a 48 by 48 image gives a full circle.
    options.radius = CompanyCell::kLogoSize / 2.0;
    options.fit = core_module::ImageFit::cover;
    options.width = CompanyCell::kLogoSize;
    options.height = CompanyCell::kLogoSize;
    options.placeholder = QStringLiteral("images/company.svg");
    auto* logo =
        core_module::ImageUtils::networkImage(QString::fromStdString(*company.companyLogoImage), options);
    logo->setFixedSize(CompanyCell::kLogoSize, CompanyCell::kLogoSize);
    return logo;
}

}  // namespace

bool CompanyCell::hasLogo(const data_module::CompanyEntity& company) {
    // An address that is present but empty counts as no logo. companyCellLogo relies on this check
    // before it dereferences the address.
    return company.companyLogoImage && !company.companyLogoImage->empty();
}

CompanyCell::CompanyCell(const data_module::CompanyEntity& company, bool selected, QWidget* parent)
    : ChoiceCellBox(companyCellLogo(company), QString::fromStdString(company.companyName),
                    choiceCellLook(selected, isDisabled(company)), parent) {
    if (look() == ChoiceCellLook::disabled) {
        logoOpacity_ = 0.5;
        // The picture takes ownership of its effect, so nothing else has to free it.
        auto* fade = new QGraphicsOpacityEffect(picture());
        fade->setOpacity(logoOpacity_);
        picture()->setGraphicsEffect(fade);
    }
    setAccessibleName(nameLabel()->text());
}

}  // namespace user_module
