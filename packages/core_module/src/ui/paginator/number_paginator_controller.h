#pragma once

#include <QObject>

namespace core_module {

// The current page (0-based) of a desktop table's page bar. Its owner (a feature bloc or page)
// may set it at any time; it does not limit the page, the paginator's arrows stop at the ends.
class NumberPaginatorController : public QObject {
    Q_OBJECT
public:
    explicit NumberPaginatorController(QObject* parent = nullptr) : QObject(parent) {}

    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }

    // Each notifies, also when the page stays the same.
    void navigateToPage(int page);
    void next();
    void prev();
    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    int currentPage_ = 0;
};

}  // namespace core_module
