#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// One row above the cart lines naming who the sale is for or who sells it: "<label>: <name>"
// (at most two lines, cut with an ellipsis) and a trash icon. A tap on the icon calls onDelete,
// anywhere else onTap.
class CartHeaderRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString name;
        QColor background;
        std::function<void()> onTap;
        std::function<void()> onDelete;
    };

    explicit CartHeaderRow(Params params, QWidget* parent = nullptr);

    void setName(const QString& name);
    const QString& name() const { return params_.name; }
    // The text as shown, after the two-line cut.
    QString shownText() const;
    QLabel* textLabel() const { return text_; }
    zu_devora_zar::SingleGestureDetector* deleteButton() const { return delete_; }
    zu_devora_zar::SingleGestureDetector* rowTap() const { return tap_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutText();

    Params params_;
    QLabel* text_ = nullptr;
    zu_devora_zar::SingleGestureDetector* tap_ = nullptr;
    zu_devora_zar::SingleGestureDetector* delete_ = nullptr;
    QString shown_;
};

// The member row ("Name: ...", light ground) and the salesperson row ("Salesperson: ...", grey).
CartHeaderRow* makeCartMemberRow(std::function<void()> onTap, std::function<void()> onDelete);
CartHeaderRow* makeCartSalesPersonRow(std::function<void()> onTap, std::function<void()> onDelete);

}  // namespace pos_module
