#pragma once

#include "data_module/src/entity/order_coupon_entity.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPropertyAnimation;

namespace core_module {
class CouponTicketPainter;
class CustomPaint;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class TurningArrow;

// One coupon as a ticket: name, validity, threshold and scope on the tinted main part, the value
// on the coloured stub, with an optional selection mark; below it the scope detail, opened from
// the scope row. Disabled cards are drawn faded and take no taps.
class CouponCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        data_module::OrderCoupon coupon;
        bool selected = false;
        bool enabled = true;
        bool showSelectionMark = true;
        qreal ticketRatio = 2.2532;
        std::function<void()> onTap;
        std::function<void()> onToggleScope;  // optional
        bool loading = false;
        std::optional<QString> scopeDetail;  // replaces the computed detail
    };

    static constexpr qreal kDisabledOpacity = 0.4;
    static constexpr int kTicketHeight = 104;
    static constexpr int kScopeMs = 200;

    explicit CouponCard(Params params, QWidget* parent = nullptr);
    // New inputs; the expanded flag stays.
    void update(Params params);

    bool isWide() const;
    bool isExpanded() const { return expanded_; }
    qreal drawnOpacity() const;
    bool showsSelectionMark() const;
    zu_devora_zar::SingleGestureDetector* ticket() const { return ticketTap_; }
    zu_devora_zar::SingleGestureDetector* selectionMark() const { return markTap_; }
    // Null when the scope row takes no taps.
    zu_devora_zar::SingleGestureDetector* scopeRow() const { return scopeTap_; }
    bool hasScopeArrow() const { return scopeArrow_ != nullptr; }
    qreal scopeArrowTurn() const;
    const core_module::CouponTicketPainter& ticketPainter() const;
    // The texts on the ticket, top to bottom, main part before stub.
    QStringList ticketTexts() const;
    QString stubText() const;
    // What the open detail shows: the text, or nothing while loading.
    bool showsScopeLoading() const;
    QString scopeDetailText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* mainPart();
    QWidget* stubPart();
    QWidget* scopeRowWidget();
    void rebuildDetail();
    void toggleScope();
    void tapped();
    void placeParts();

    Params params_;
    bool expanded_ = false;
    core_module::CustomPaint* ticketPaint_ = nullptr;
    zu_devora_zar::SingleGestureDetector* ticketTap_ = nullptr;
    zu_devora_zar::SingleGestureDetector* markTap_ = nullptr;
    zu_devora_zar::SingleGestureDetector* scopeTap_ = nullptr;
    TurningArrow* scopeArrow_ = nullptr;
    QWidget* main_ = nullptr;
    QWidget* stub_ = nullptr;
    QWidget* detail_ = nullptr;
    QPropertyAnimation* detailSize_ = nullptr;
};

}  // namespace pos_module
