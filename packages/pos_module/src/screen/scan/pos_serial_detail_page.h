#pragma once

#include "core_module/src/router/app_router.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
}

namespace pos_module {

// The serial numbers of one order line with a filter on them.
class PosSerialDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit PosSerialDetailPage(QStringList serials, QWidget* parent = nullptr);

    // The serial numbers of the route that contain the text, case-sensitive; all for "".
    void filter(const QString& text);
    const QStringList& shown() const { return shown_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }

private:
    void renderRows();

    QStringList serials_;
    QStringList shown_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

// The route row's page.
core_module::RouteDeclaration posSerialDetailRouteDeclaration();

}  // namespace pos_module
