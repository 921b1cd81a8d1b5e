/*
 * Turns an enterprise into a choice cell whose icon is tinted after the base has settled the look.
 */
#include "user_module/src/presentation/widget/choice/enterprise_cell.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/common/asset_image.h"

#include <QLabel>

namespace user_module {

namespace {

core_module::AssetImage* enterpriseCellIcon(bool selected) {
    const QString path =
        selected ? QStringLiteral("images/company_selected.svg") : QStringLiteral("images/company.svg");
    return new core_module::AssetImage(path, QSizeF(32, 32));
}

}  // namespace

bool EnterpriseCell::isDisabled(const data_module::EnterpriseEntity& enterprise) {
    // Only the value 1 bans: a missing value becomes 0, and 2 would not disable the cell either.
    return enterprise.isBan.value_or(0) == 1;
}

EnterpriseCell::EnterpriseCell(const data_module::EnterpriseEntity& enterprise, bool selected,
                               QWidget* parent)
    : ChoiceCellBox(enterpriseCellIcon(selected),
                    QString::fromStdString(enterprise.enterpriseName.value_or(std::string())),
                    choiceCellLook(selected, isDisabled(enterprise)), parent) {
    const auto colors = core_module::colorsOf(*this);
    // the icon keeps its own colours on a plain cell
    if (look() == ChoiceCellLook::disabled) icon()->setColor(colors->disableText);
    // Reads the look, not the selected argument, so a banned enterprise does not get the theme
    // tint.
    if (look() == ChoiceCellLook::selected) icon()->setColor(colors->theme);
    setAccessibleName(nameLabel()->text());
}

core_module::AssetImage* EnterpriseCell::icon() const {
    // The cast is unchecked; it holds because the constructor passes enterpriseCellIcon's result
    // as the picture. A picture of another type would make it undefined behaviour.
    return static_cast<core_module::AssetImage*>(picture());
}

}  // namespace user_module
