#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/more/screen/more_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QVariantAnimation;

namespace erp_module {

class MoreEditBloc;
struct MoreEditState;

// What a drag in the editor carries: the module and, from a slot, that slot.
struct MoreEditDragData {
    static constexpr const char* kMimeType = "application/x-pavu-more-tab";

    MoreItem item;
    std::optional<int> fromSlot;

    bool operator==(const MoreEditDragData&) const = default;
    QMimeData* toMimeData() const;
    // None for data of another kind or a name no module has.
    static std::optional<MoreEditDragData> fromMimeData(const QMimeData* mime);
};

// A piece of the editor that a long press (mouse or touch) turns into a drag; the same moves
// are offered as named accessibility actions.
class MoreEditDragSource : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    explicit MoreEditDragSource(QWidget* parent = nullptr);

    bool isDragging() const { return dragging_; }
    // What a drag from here carries now; none: nothing to drag.
    virtual std::optional<MoreEditDragData> dragData() const = 0;
    virtual QStringList moveNames() const = 0;
    virtual void runMove(const QString& name) = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startDrag();

    QTimer longPress_;
    bool dragging_ = false;
};

// A module of the pool: dimmed and fixed while it is in a slot; jiggles with the page.
class MoreEditPoolTile : public MoreEditDragSource {
    Q_OBJECT
public:
    MoreEditPoolTile(MoreItem item, int position, const QVariantAnimation* shake,
                     std::function<void(MoreItem, int)> placeInSlot, QWidget* parent = nullptr);

    MoreItem item() const { return item_; }
    bool inSlot() const { return inSlot_; }
    void setInSlot(bool inSlot);
    // The jiggle at the shake value: the horizontal shift and the turn in radians.
    static std::pair<qreal, qreal> jiggle(qreal value, int position);

    std::optional<MoreEditDragData> dragData() const override;
    QStringList moveNames() const override;
    void runMove(const QString& name) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MoreItem item_;
    int position_;
    const QVariantAnimation* shake_;
    std::function<void(MoreItem, int)> placeInSlot_;
    bool inSlot_ = false;
};

// One of the three middle slots of the mock bottom bar: takes drops by the editor's rules and
// shows its highlight while an acceptable drag hovers.
class MoreEditSlot : public MoreEditDragSource {
    Q_OBJECT
public:
    struct Actions {
        std::function<bool(const MoreEditDragData&)> accepts;
        std::function<void(const MoreEditDragData&, int slot)> dropped;
    };

    MoreEditSlot(int index, Actions actions, QWidget* parent = nullptr);

    int index() const { return index_; }
    std::optional<MoreItem> item() const { return item_; }
    void setItem(std::optional<MoreItem> item);
    bool isHighlighted() const { return highlighted_; }

    std::optional<MoreEditDragData> dragData() const override;
    QStringList moveNames() const override;
    void runMove(const QString& name) override;
    QSize sizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHighlighted(bool highlighted);

    int index_;
    Actions actions_;
    std::optional<MoreItem> item_;
    bool highlighted_ = false;
};

// The editor of the dashboard's middle tabs ("MoreEditRoute"): the permitted modules above a
// mock bottom bar whose three slots take them by drag and drop; Save stores them and closes.
class MoreEditPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShakeMs = 110;

    explicit MoreEditPage(QWidget* parent = nullptr);
    ~MoreEditPage() override;

    MoreEditBloc* bloc() const { return bloc_.get(); }
    const std::vector<MoreEditPoolTile*>& poolTiles() const { return tiles_; }
    const std::vector<MoreEditSlot*>& slotViews() const { return slots_; }
    QWidget* saveButton() const { return save_; }
    const QVariantAnimation* shake() const { return shake_; }

private:
    QWidget* buildCard();
    QWidget* buildEditor();
    void render(const MoreEditState& state);
    bool accepts(const MoreEditDragData& data) const;
    void dropped(const MoreEditDragData& data, int slot);
    QCoro::Task<> onSave();

    std::unique_ptr<MoreEditBloc> bloc_;
    QVariantAnimation* shake_;
    std::vector<MoreEditPoolTile*> tiles_;
    std::vector<MoreEditSlot*> slots_;
    QWidget* save_ = nullptr;
    core_module::StreamSubscription states_;
    bool saving_ = false;
};

// Makes the editor's pool tiles and slots offer their moves to assistive tools; safe to call again.
void installMoreEditAccessibility();

}  // namespace erp_module
