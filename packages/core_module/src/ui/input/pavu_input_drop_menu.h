#pragma once

#include "core_module/src/ui/popup/custom_popup.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace core_module {

// One option of a choice list: the text shown and searched, and its value.
struct PavuSelector {
    QString label;
    QVariant value;
    bool operator==(const PavuSelector&) const = default;
};

class PavuSearchBar;

// The option list of a drop menu: at most five rows visible, an optional search box on top,
// opened scrolled to the chosen option.
class DropMenuView : public QWidget {
    Q_OBJECT
public:
    // a row is a finger high, and row and gap fill the default item height
    static constexpr int kRowHeight = 40;
    static constexpr int kRowGap = 2;
    static constexpr int kSearchHeight = 50;
    static constexpr int kVisibleRows = 5;

    struct Params {
        int itemHeight = 42;
        QList<PavuSelector> items;
        std::optional<QVariant> value;
        bool showSearch = false;
        std::optional<QString> searchHint;
        std::function<QWidget*(const PavuSelector&, bool chosen, int index)> itemBuilder;
        std::function<bool(const QVariant&, const QString&)> searchMatcher;
        std::function<void(const PavuSelector&)> onSelect;
    };

    explicit DropMenuView(Params params, QWidget* parent = nullptr);

    // The options listed now, in the order of the items.
    const QList<PavuSelector>& menus() const { return menus_; }
    void search(const QString& text);
    // Distance from one row's top to the next: the row's real height plus the gap.
    int rowPitch() const;
    int initialOffset() const;
    QScrollArea* list() const { return scroll_; }
    QWidget* row(int index) const;
    PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* emptyView() const { return empty_; }

    QSize sizeHint() const override;

private:
    void rebuildRows();
    QWidget* defaultRow(const PavuSelector& option, bool chosen);

    Params params_;
    QList<PavuSelector> menus_;
    PavuSearchBar* searchBar_ = nullptr;
    QScrollArea* scroll_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QWidget* empty_ = nullptr;
    QVBoxLayout* column_;
};

// A single-choice drop-down: a tap on its field opens an anchored list of options; choosing one
// closes the list first, then reports it. The caller keeps the value and rebuilds the menu.
class PavuInputDropMenu : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<PavuSelector> items;
        std::optional<QVariant> value;
        std::function<void(const PavuSelector&)> onChanged;
        bool showSearch = false;
        std::optional<QString> searchHint;
        std::function<QWidget*(const PavuSelector&, bool chosen, int index)> itemBuilder;
        std::function<bool(const QVariant&, const QString&)> searchMatcher;
        QWidget* child = nullptr;
        std::function<QWidget*(const std::optional<PavuSelector>&)> builder;
        std::optional<int> menuWidth;
        int itemHeight = 42;
        QPointer<QWidget> anchorKey;
        std::optional<QMargins> viewInsets;
        bool alignCenter = true;
    };

    explicit PavuInputDropMenu(Params params, QWidget* parent = nullptr);

    std::optional<PavuSelector> chosen() const;
    CustomPopup* popup() const { return popup_; }
    // The open list, or null.
    DropMenuView* menuView() const { return view_; }
    std::optional<int> measuredWidth() const { return measuredWidth_; }

private:
    QCoro::Task<> select(PavuSelector option, CustomPopup::Close close);

    Params params_;
    CustomPopup* popup_;
    QWidget* field_;
    QPointer<DropMenuView> view_;
    std::optional<int> measuredWidth_;
};

// The usual field inside a drop menu: label above, a box with the value or hint, a clear button
// (only with showClear and a value) and a trailing element.
class PavuInputDropMenuContent : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        std::optional<QString> value;
        std::optional<QString> hintText;
        bool showClear = false;
        QColor backgroundColor = Qt::white;
        QMargins padding{16, 10, 8, 10};
        std::function<void()> onClear;
        QWidget* trailing = nullptr;
    };

    explicit PavuInputDropMenuContent(Params params, QWidget* parent = nullptr);
    QWidget* clearButton() const { return clear_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* box_;
    QWidget* clear_ = nullptr;
    QColor background_;
};

}  // namespace core_module
