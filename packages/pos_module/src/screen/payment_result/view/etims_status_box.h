#pragma once

#include "data_module/src/entity/etims_info_entity.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace pos_module {

// The card that follows an order's eTIMS push on the result page: pushing (1), verified (2),
// failed with a retry (3), pending verification (4), offline (5); any other status is an empty
// card without colour. Stateless: the page builds a new one for every state.
class EtimsStatusBox : public QWidget {
    Q_OBJECT
public:
    EtimsStatusBox(int64_t status, std::optional<std::string> failReason,
                   std::optional<data_module::EtimsInfoEntity> etimsInfo, std::function<void()> onRetry,
                   QWidget* parent = nullptr);

    int64_t status() const { return status_; }
    // Empty when none is shown.
    const QString& title() const { return title_; }
    const QStringList& texts() const { return texts_; }
    const QString& iconName() const { return icon_; }
    // Invalid for an uncoloured card.
    const QColor& cardColor() const { return card_; }
    const QColor& textColor() const { return ink_; }
    // Only status 3 has one.
    QWidget* retryButton() const { return retry_; }

    // "serial/invoice" with "--" for what is missing.
    static QString verifiedNumbers(const std::optional<data_module::EtimsInfoEntity>& etimsInfo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QColor ink;
        QColor card;
        QString icon;
        bool tintIcon = false;  // the icon in the ink, else in its own colours
    };
    // The card's colours, its icon and its title.
    void addHead(const Look& look, const QString& title, int weight);
    void addTitle(int weight);
    void addText(const QString& text, const QColor& color, qreal size = 14, int maxWidth = 0);

    int64_t status_;
    QString title_;
    QStringList texts_;
    QString icon_;
    QColor card_;
    QColor border_;
    QColor ink_;
    QWidget* retry_ = nullptr;
};

}  // namespace pos_module
