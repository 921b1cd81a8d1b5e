#pragma once

// The map drawn here: there is no map tile source, so a neutral Web-Mercator grid with the
// device's dot. It is dragged with the mouse, zoomed with the wheel and moved in an animation.

#include "erp_module/src/location/screen/google_map_controller.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace erp_module {

class GridMapSurface : public QWidget {
    Q_OBJECT
public:
    GridMapSurface(MapCameraPosition initial, GoogleMapCallbacks callbacks, QWidget* parent = nullptr);

    const MapCameraPosition& camera() const { return camera_; }
    void animateTo(MapCameraPosition position);
    void setDevicePosition(std::optional<MapLatLng> position);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void created();
    void moveCameraBy(const QPoint& pixels);

    MapCameraPosition camera_;
    GoogleMapCallbacks callbacks_;
    std::optional<MapLatLng> device_;
    std::optional<QPoint> dragFrom_;
    QPointer<QVariantAnimation> animation_;
    bool created_ = false;
};

}  // namespace erp_module
