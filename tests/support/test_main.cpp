#include <gtest/gtest.h>
#include <QApplication>

// Widgets and event loops need an application object; tests never open a real screen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Shared pictures load from a closed local port, never from the internet.
    if (qEnvironmentVariableIsEmpty("PAVU_STATIC_URL")) qputenv("PAVU_STATIC_URL", "http://127.0.0.1:9");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
