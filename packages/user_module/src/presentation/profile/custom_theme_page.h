#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

namespace core_module {
class ResponsiveWrapper;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

class CustomThemeBloc;
struct CustomThemeState;

// One colour choice: a white card with an upright oval of its colour tilted 45 degrees to the left;
// the marked card has a border in the application's primary colour.
class CustomThemeCell : public QWidget {
    Q_OBJECT
public:
    CustomThemeCell(QColor color, std::function<void(QColor)> onTap, QWidget* parent = nullptr);
    QColor color() const { return color_; }
    bool isMarked() const { return marked_; }
    void setMarked(bool marked);
    QSize sizeHint() const override { return {96, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
    std::function<void(QColor)> onTap_;
    bool marked_ = false;
};

// The grid of choices (4 columns) and the Confirm button.
class CustomThemeBody : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    CustomThemeBody(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent = nullptr);
    const std::vector<CustomThemeCell*>& cells() const { return cells_; }
    core_module::TWElevatedButton* confirmButton() const { return confirm_; }

private:
    void render(const CustomThemeState& state);

    std::shared_ptr<CustomThemeBloc> bloc_;
    std::vector<CustomThemeCell*> cells_;
    core_module::TWElevatedButton* confirm_;
};

// The desktop form: the bold title over the body, 500 wide.
class CustomThemeDesktop : public QWidget {
    Q_OBJECT
public:
    CustomThemeDesktop(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent = nullptr);
    CustomThemeBody* body() const { return body_; }

private:
    CustomThemeBody* body_;
};

// The phone form: the app bar over the body.
class CustomThemeMobile : public QWidget {
    Q_OBJECT
public:
    CustomThemeMobile(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent = nullptr);
    CustomThemeBody* body() const { return body_; }

private:
    CustomThemeBody* body_;
};

// "/customTheme": one CustomThemeBloc for the page's life.
class CustomThemePage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit CustomThemePage(QWidget* parent = nullptr);
    ~CustomThemePage() override;

    CustomThemeBloc& bloc() const { return *bloc_; }
    CustomThemeDesktop* desktop() const { return desktop_; }
    CustomThemeMobile* mobile() const { return mobile_; }

protected:
    void didChangeDependencies() override;

private:
    std::shared_ptr<CustomThemeBloc> bloc_;
    CustomThemeDesktop* desktop_;
    CustomThemeMobile* mobile_;
    core_module::ResponsiveWrapper* wrapper_;
};

}  // namespace user_module
