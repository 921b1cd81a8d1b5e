#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QHBoxLayout;
class QScrollArea;

namespace pos_module {

class CartDataManager;
class CloseItemCell;

// The strip of open carts above the desktop cart panel: one chip per cart (the current one
// highlighted), "+" for a new cart, and a close icon per chip asking before the cart goes.
// Follows the manager taken from DI through its listeners.
class SuspendOrderBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 456;
    static constexpr int kHeight = 48;
    // "+" is shown while fewer carts than this are open.
    static constexpr int64_t kMaxOpenCarts = 99999;

    explicit SuspendOrderBar(QWidget* parent = nullptr);
    ~SuspendOrderBar() override;

    // The chip label of a cart index: "001", "012", "1000".
    static QString chipLabel(int64_t index);
    static bool showsAddButton(std::size_t openCarts) { return openCarts < kMaxOpenCarts; }

    const std::vector<int64_t>& indexes() const { return indexes_; }
    int64_t currentIndex() const { return currentIndex_; }
    std::vector<CloseItemCell*> chips() const;
    // Null while it is not shown.
    QWidget* addButton() const { return add_; }
    QScrollArea* strip() const { return strip_; }

    // The manager's listener: the current index and the list are read again.
    void currentCartListDidChanged(int64_t index);

private:
    void readCarts();
    void rebuild();
    void onChip(int64_t index);
    void onAdd();
    void onClose(int64_t index);
    void removeCart(int64_t index);

    std::shared_ptr<CartDataManager> manager_;
    int64_t listenerId_ = 0;
    std::vector<int64_t> indexes_;
    int64_t currentIndex_ = 0;
    QScrollArea* strip_ = nullptr;
    QWidget* row_ = nullptr;
    QHBoxLayout* rowLayout_ = nullptr;
    QWidget* add_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
