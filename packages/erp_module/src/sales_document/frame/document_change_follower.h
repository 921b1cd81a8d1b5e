#pragma once

#include "core_base/src/base/stream.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace erp_module {

// Follows the day's documents for a page that shows figures from them: when a sales order,
// delivery, invoice or receipt was saved, changed or listed again, `changed` runs the next time
// the page is shown (and at once while it is shown, when `whileShown` says so).
class DocumentChangeFollower : public QObject {
public:
    enum class WhileShown { askAtOnce, waitForNextShow };

    DocumentChangeFollower(QWidget* page, std::function<void()> changed, WhileShown whileShown);
    ~DocumentChangeFollower() override;

    bool stale() const { return stale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentChanged();

    QPointer<QWidget> page_;
    std::function<void()> changed_;
    WhileShown whileShown_;
    std::vector<core_module::StreamSubscription> changes_;
    bool stale_ = false;
};

}  // namespace erp_module
