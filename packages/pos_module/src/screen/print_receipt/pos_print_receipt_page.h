#pragma once

#include "core_module/src/router/app_router.h"

#include <QWidget>

namespace pos_module {

// The page of "PosPrintReceiptRoute": for now only its app bar, so the route opens a page.
class PosPrintReceiptPage : public QWidget {
    Q_OBJECT
public:
    explicit PosPrintReceiptPage(QWidget* parent = nullptr);
};

inline constexpr const char* kPosPrintReceiptRouteName = "PosPrintReceiptRoute";

// The "PosPrintReceiptRoute" row of the POS route table (no arguments).
core_module::RouteDeclaration posPrintReceiptRouteDeclaration();

}  // namespace pos_module
