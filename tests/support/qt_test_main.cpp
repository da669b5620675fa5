// Runs every registered test class in turn on the offscreen platform, with the look the
// window programs install.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "dialogs/japanese_look.h"
#include "tests/support/qt_test_registry.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing a test does may read or write the user's own profile.
    QStandardPaths::setTestModeEnabled(true);
    xrv::gui::installJapaneseLook(app);
    int failed = 0;
    for (const auto& make : xrv::testing::registeredTests()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
