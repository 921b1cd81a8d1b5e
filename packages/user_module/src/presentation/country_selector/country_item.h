#pragma once

#include "data_module/src/entity/country_entity.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace user_module {

// One row of the country selector: flag, name and dialling code. The pointer over it tints its
// background with the light colour of the current theme.
class CountryItem : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    struct Params {
        data_module::CountryEntity country;
        std::function<void(const data_module::CountryEntity&)> onTap;
    };

    explicit CountryItem(Params params, QWidget* parent = nullptr);

    // The flag's SVG on the static host: "/common/flags/1x1/" + the country code in lower case.
    static QString flagUrl(const data_module::CountryEntity& country);

    const data_module::CountryEntity& country() const { return params_.country; }
    bool hovered() const { return hovered_; }
    QColor background() const;
    // a tap on the row, also the press through the accessibility interface
    Q_INVOKABLE void press();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);

    Params params_;
    bool hovered_ = false;
};

}  // namespace user_module
