#pragma once

#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace erp_module {

// One chip: its label in a rounded box, theme-tinted when selected, grey otherwise; taps once.
class PavuChipItemView : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    PavuChipItemView(QString label, bool selected, std::optional<qreal> width, std::optional<qreal> minWidth,
                     std::function<void()> onTap, QWidget* parent = nullptr);

    Q_INVOKABLE void tap();
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void setChipWidth(std::optional<qreal> width);
    QString label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();

    QString label_;
    bool selected_;
    std::optional<qreal> width_;
    std::optional<qreal> minWidth_;
    std::function<void()> onTap_;
    QLabel* text_;
};

// The chip group without its value type: a bold title and the chips in wrapping rows.
class PavuChipSelectorView : public QWidget {
    Q_OBJECT
public:
    struct Layout {
        std::optional<int> columns;
        qreal spacing = 8;
        qreal runSpacing = 8;
        std::optional<qreal> itemMinWidth;
    };

    // With `columns` every chip is (available - (chips - 1) x 8) / columns wide.
    static std::optional<qreal> columnChipWidth(qreal available, int chipCount, std::optional<int> columns);

    PavuChipSelectorView(QString title, std::vector<QString> labels, Layout layout,
                         std::function<void(int index)> onTap, QWidget* parent = nullptr);

    const std::vector<PavuChipItemView*>& chips() const { return chips_; }

protected:
    void setSelectedFlags(const std::vector<bool>& selected);
    void resizeEvent(QResizeEvent* event) override;

private:
    Layout layout_;
    QWidget* chipBox_;
    std::vector<PavuChipItemView*> chips_;
};

template <class T>
struct ChipItem {
    QString label;
    T value;
};

// A titled choice of one value, or several, among chips. It keeps no selection of its own: a tap
// reports the next selection, and the owner calls setSelectedValues with what it keeps.
template <class T>
class PavuChipSelector : public PavuChipSelectorView {
public:
    struct Params {
        QString title;
        std::vector<ChipItem<T>> items;
        std::optional<std::vector<T>> selectedValues;
        bool multiSelect = false;
        Layout layout;
        std::function<void(std::vector<T>)> onChanged;
    };

    // Multiple: the value leaves when selected, else goes at the end. Single: none when it was
    // selected, else only it.
    static std::vector<T> nextSelection(const std::optional<std::vector<T>>& selected, bool multiSelect,
                                        const T& tapped) {
        const std::vector<T> now = selected.value_or(std::vector<T>{});
        const bool was = std::find(now.begin(), now.end(), tapped) != now.end();
        if (!multiSelect) return was ? std::vector<T>{} : std::vector<T>{tapped};
        std::vector<T> next = now;
        if (was)
            next.erase(std::find(next.begin(), next.end(), tapped));
        else
            next.push_back(tapped);
        return next;
    }

    explicit PavuChipSelector(Params params, QWidget* parent = nullptr)
        : PavuChipSelectorView(
              params.title, labelsOf(params.items), params.layout, [this](int index) { tapped(index); },
              parent),
          params_(std::move(params)) {
        setSelectedValues(params_.selectedValues);
    }

    void setSelectedValues(std::optional<std::vector<T>> values) {
        params_.selectedValues = std::move(values);
        const std::vector<T> now = params_.selectedValues.value_or(std::vector<T>{});
        std::vector<bool> flags;
        for (const auto& item : params_.items)
            flags.push_back(std::find(now.begin(), now.end(), item.value) != now.end());
        setSelectedFlags(flags);
    }

private:
    static std::vector<QString> labelsOf(const std::vector<ChipItem<T>>& items) {
        std::vector<QString> labels;
        for (const auto& item : items) labels.push_back(item.label);
        return labels;
    }
    void tapped(int index) {
        if (index < 0 || index >= int(params_.items.size()) || !params_.onChanged) return;
        params_.onChanged(nextSelection(params_.selectedValues, params_.multiSelect,
                                        params_.items[std::size_t(index)].value));
    }

    Params params_;
};

// A form row: the title at the left, a few chips of which one is chosen at the right.
class PavuInputChipView : public QWidget {
    Q_OBJECT
public:
    PavuInputChipView(QString title, std::vector<QString> labels, std::function<void(int index)> onTap,
                      QWidget* parent = nullptr);
    const std::vector<QWidget*>& chips() const { return chips_; }
    // The chip drawn as chosen, or none.
    std::optional<int> chosenIndex() const { return chosen_; }

protected:
    void setChosen(std::optional<int> index);

private:
    std::vector<QWidget*> chips_;
    std::optional<int> chosen_;
};

template <class T>
struct PavuInputChipData {
    QString label;
    T value;
};

// Reports the tapped chip's value on every tap, the chosen one's too.
template <class T>
class PavuInputChip : public PavuInputChipView {
public:
    PavuInputChip(QString title, std::vector<PavuInputChipData<T>> items, std::optional<T> value,
                  std::function<void(T)> onChanged, QWidget* parent = nullptr)
        : PavuInputChipView(
              std::move(title), labelsOf(items), [this](int index) { tapped(index); }, parent),
          items_(std::move(items)),
          onChanged_(std::move(onChanged)) {
        setValue(value);
    }

    void setValue(const std::optional<T>& value) {
        std::optional<int> chosen;
        for (std::size_t i = 0; value && i < items_.size(); ++i)
            if (items_[i].value == *value) {
                chosen = int(i);
                break;
            }
        setChosen(chosen);
    }

private:
    static std::vector<QString> labelsOf(const std::vector<PavuInputChipData<T>>& items) {
        std::vector<QString> labels;
        for (const auto& item : items) labels.push_back(item.label);
        return labels;
    }
    void tapped(int index) {
        if (index >= 0 && index < int(items_.size()) && onChanged_)
            onChanged_(items_[std::size_t(index)].value);
    }

    std::vector<PavuInputChipData<T>> items_;
    std::function<void(T)> onChanged_;
};

}  // namespace erp_module
