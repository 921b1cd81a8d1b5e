#pragma once

// Stands in for Qt's own header in packages built WIDGET_FREE (cmake/PavuTargets.cmake): every
// Qt Gui and Qt Widgets header includes it first. Data code keeps to Qt Core; its display part
// belongs to core_module or a UI package.
#error "a widget-free package includes a Qt Gui or Qt Widgets header (see the include chain above)"
// A missing file is fatal: the compiler stops here instead of a page of follow-on errors.
#include "widget-free package: no Qt Gui or Qt Widgets header"
