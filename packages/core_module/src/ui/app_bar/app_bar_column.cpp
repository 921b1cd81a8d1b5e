#include "core_module/src/ui/app_bar/app_bar_column.h"

#include <QVBoxLayout>

#include <utility>

namespace core_module {

QVBoxLayout* appBarColumn(QWidget* holder, PavuAppBar::Params bar) {
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PavuAppBar(std::move(bar)));
    return column;
}

}  // namespace core_module
