#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QVariantAnimation;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class ExpansionController;

namespace detail {
class ExpansionBody;
}

// A section whose header opens and closes its children, driven by an ExpansionController that
// others may hold too. The children's height follows the eased animation from 0 to full.
class CustomExpansionTile : public QWidget {
    Q_OBJECT
public:
    // Makes the header; `animation` runs the eased progress 0..1 (read currentValue, or follow
    // valueChanged for parts that turn with it), `isExpanded` is the controller's state.
    using HeaderBuilder = std::function<QWidget*(const QVariantAnimation& animation, bool isExpanded)>;

    static constexpr std::chrono::milliseconds kDefaultDuration{200};

    struct Params {
        HeaderBuilder headerBuilder;
        QList<QWidget*> children;
        std::chrono::milliseconds duration = kDefaultDuration;
        ExpansionController* controller = nullptr;  // required; never freed by the tile
    };

    explicit CustomExpansionTile(Params params, QWidget* parent = nullptr);
    ~CustomExpansionTile() override;

    // Moves the listener to `controller` and runs towards its state at once.
    void setController(ExpansionController* controller);
    ExpansionController* controller() const { return controller_; }

    QVariantAnimation* animation() const { return animation_; }
    // The eased progress, 0 closed .. 1 open.
    qreal progress() const;
    QWidget* header() const;
    QWidget* body() const;

private:
    void listenTo(ExpansionController* controller);
    void controllerChanged();
    void runTowardsState();
    void rebuildHeader();

    Params params_;
    QPointer<ExpansionController> controller_;
    QMetaObject::Connection listener_;
    QVariantAnimation* animation_;
    zu_devora_zar::SingleGestureDetector* inkWell_;
    detail::ExpansionBody* body_;
};

}  // namespace pos_module
