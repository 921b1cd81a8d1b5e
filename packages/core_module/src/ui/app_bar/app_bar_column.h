#pragma once

#include "core_module/src/ui/app_bar/pavu_app_bar.h"

class QVBoxLayout;

namespace core_module {

// The column of a page's `holder`, edge to edge and without gaps, headed by its title bar.
QVBoxLayout* appBarColumn(QWidget* holder, PavuAppBar::Params bar);

// A narrow page's frame: `bar` on top and `content` scrolling under it, taking the room left. The
// page's column is returned for what stays under the scroll (a bar of buttons).
QVBoxLayout* appBarScrollPage(QWidget* page, PavuAppBar::Params bar, QWidget* content);

}  // namespace core_module
