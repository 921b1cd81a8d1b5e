#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class TextView;
}

namespace erp_module {

struct GoodsInfoV3UnitData;

// One row of a goods detail section: the label on three sevenths of the width, the value right
// aligned on four, and, with a tap, the arrow at the end; the whole row taps.
class GoodsDetailRowView : public QWidget {
    Q_OBJECT
public:
    GoodsDetailRowView(QString label, QString value, std::function<void()> onTap = {},
                       QWidget* parent = nullptr);

    QString label() const { return label_; }
    QString value() const { return value_; }
    bool isTappable() const { return bool(onTap_); }
    void tap() const;
    // Where one screen shows rows of one label, a tappable row is told apart by the name it is read by.
    void setTapName(const QString& name);

private:
    QString label_;
    QString value_;
    std::function<void()> onTap_;
    QWidget* area_ = nullptr;
};

// The grey box holding rows.
QWidget* goodsDetailRowBox(const std::vector<QWidget*>& rows);

// One outlined button per unit, the chosen one filled with the theme colour; a tap reports its id.
class GoodsUnitButtons : public QWidget {
    Q_OBJECT
public:
    // A `subject` goes before each button's name, to tell apart buttons of several blocks.
    GoodsUnitButtons(const std::vector<GoodsInfoV3UnitData>& units, std::optional<int64_t> selected,
                     std::function<void(int64_t)> onSelected, const QString& subject = {},
                     QWidget* parent = nullptr);

    // The names in order and the chosen one's name.
    QStringList names() const { return names_; }
    QString selectedName() const { return selectedName_; }

private:
    QStringList names_;
    QString selectedName_;
};

}  // namespace erp_module
