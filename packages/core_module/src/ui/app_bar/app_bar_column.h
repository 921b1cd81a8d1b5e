#pragma once

#include "core_module/src/ui/app_bar/pavu_app_bar.h"

class QVBoxLayout;

namespace core_module {

// The column of a page's `holder`, edge to edge and without gaps, headed by its title bar.
QVBoxLayout* appBarColumn(QWidget* holder, PavuAppBar::Params bar);

}  // namespace core_module
