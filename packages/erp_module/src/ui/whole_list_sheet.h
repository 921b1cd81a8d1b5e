#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

// A sheet over a list loaded whole: the loading indicator, the empty view or the rows, rebuilt
// each time the list or the loading changes. Each sheet builds its own rows.
class WholeListSheet : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return loading_; }
    // The row widgets now shown, in list order.
    std::vector<QWidget*> rows() const;

    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

protected:
    WholeListSheet(const QString& objectName, QWidget* parent);

    // Where a sheet puts what stands above the body.
    QVBoxLayout* column() const;
    // The body again: the rows of buildRows once loaded.
    void showBody();
    virtual std::vector<QWidget*> buildRows() = 0;
    // A row: the content on a grey card, pressed as a whole.
    static QWidget* cardRow(QWidget* content, const QString& objectName, const QString& accessibleName,
                            std::function<void()> onTap);

    bool loading_ = true;

private:
    QWidget* body_ = nullptr;
    std::vector<QPointer<QWidget>> rows_;
};

}  // namespace erp_module
