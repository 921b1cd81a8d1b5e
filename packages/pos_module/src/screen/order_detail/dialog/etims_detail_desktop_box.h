#pragma once

#include "data_module/src/entity/etims_info_entity.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// A QR code of a text, drawn square in the widget with a quiet margin around it.
class EtimsQrCode : public QWidget {
    Q_OBJECT
public:
    EtimsQrCode(QString data, int side, int margin, QWidget* parent = nullptr);

    const QString& data() const { return data_; }
    int margin() const { return margin_; }
    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString data_;
    int side_;
    int margin_;
};

// The eTIMS tab of the order detail: by the push status, not pushed (1), pushed with its invoice
// data and QR code (2), failed with its reason (3), pending with what is known so far (4); nothing
// for any other status.
class EtimsDetailDesktopBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kQrSide = 84;

    struct Params {
        std::optional<int64_t> status;
        std::optional<std::string> failRemark;
        std::optional<data_module::EtimsInfoEntity> etimsInfo;
        bool isRefund = false;
    };

    explicit EtimsDetailDesktopBox(Params params, QWidget* parent = nullptr);

    // The QR code shown, or null.
    EtimsQrCode* qrCode() const { return qr_; }

private:
    QWidget* headline(const QString& icon, QWidget* leading, const QString& title, const QString& message);
    QWidget* invoicePart(bool pending);
    QWidget* failurePart();

    Params params_;
    EtimsQrCode* qr_ = nullptr;
};

}  // namespace pos_module
