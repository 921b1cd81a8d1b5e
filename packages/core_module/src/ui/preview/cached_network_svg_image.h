#pragma once

#include "core_base/src/base/either.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QNetworkAccessManager;
class QTimer;
class QVariantAnimation;

namespace core_module {

class PictureView;

// The application-wide file cache of downloaded SVG pictures: in memory and on disk (HTTP
// validity rules). Keyed by the whole address: signed or versioned addresses that differ only in
// their query are different pictures.
class SvgFileCache {
public:
    static SvgFileCache& instance();
    SvgFileCache();
    ~SvgFileCache();

    std::optional<QByteArray> inMemory(const QString& url) const;
    QCoro::Task<Either<QString, QByteArray>> load(QString url);
    int memoryEntries() const { return static_cast<int>(memory_.size()); }
    void clearMemory() { memory_.clear(); }

private:
    QPointer<QNetworkAccessManager> network_;  // goes with the application object
    QHash<QString, QByteArray> memory_;
};

// An SVG picture from the network: blank for the first 15 ms, then the placeholder while it
// loads, then the picture fading in over 300 ms, or the error content when loading failed.
class CachedNetworkSVGImage : public QWidget {
    Q_OBJECT
public:
    CachedNetworkSVGImage(QString url, QWidget* placeholder = nullptr, QWidget* errorPlaceholder = nullptr,
                          std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                          QWidget* parent = nullptr);
    ~CachedNetworkSVGImage() override;

    const QString& url() const { return url_; }
    bool isLoading() const { return isLoading_; }
    bool isError() const { return isError_; }
    bool hasPicture() const;
    QWidget* placeholder() const { return placeholder_; }
    QWidget* errorPlaceholder() const { return errorPlaceholder_; }

Q_SIGNALS:
    void finished();

private:
    static QCoro::Task<> loadImage(QPointer<CachedNetworkSVGImage> self, QString url);
    void render();

    QString url_;
    QWidget* placeholder_;
    QWidget* errorPlaceholder_;
    PictureView* picture_;
    QTimer* loadingTimer_;
    QVariantAnimation* fade_;
    bool isLoading_ = false;
    bool isError_ = false;
    bool loaded_ = false;
};

}  // namespace core_module
