/*
 * Checks a four-part address entry field by typing into it as a user would. Keys go to whichever
 * widget has the focus, so the tests cover the moves between octets as well as the digits. The
 * typing tests need an active window before the first key is sent.
 */
#include "dialogs/ip_address_field.h"

#include <QApplication>
#include <QTest>

#include "tests/support/qt_test_registry.h"

// QFETCH and addColumn carry values in a QVariant, which needs the type declared here, outside the
// namespace.
Q_DECLARE_METATYPE(xrv::HostAddress)

namespace xrv::gui {
namespace {

// Types `keys` as an operator would: each key goes to the field that has the focus.
void type(const QString& keys) {
    // The focus widget is looked up again for each key, because the previous key may have moved
    // the focus.
    for (const QChar key : keys) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

class IpAddressFieldTest : public QObject {
    Q_OBJECT
  private slots:
    void typedAddressesLandInTheirFields_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<HostAddress>("address");
        QTest::newRow("dots after short octets") << "10.0.0.5" << HostAddress{{10, 0, 0, 5}};
        // After three digits the next field is reached; the dot that follows is taken there.
        QTest::newRow("dots after three digits")
            << "192.168.1.10" << HostAddress{{192, 168, 1, 10}};
        // Three digits fill an octet, so this splits into 127, 000, 000 and 001.
        QTest::newRow("no dots") << "127000000001" << HostAddress{{127, 0, 0, 1}};
        // The 6 would make 256, so it is dropped and the octet stays 25; the dot then moves on.
        QTest::newRow("beyond 255 is not taken") << "256.1.2.3" << HostAddress{{25, 1, 2, 3}};
    }
    void typedAddressesLandInTheirFields() {
        QFETCH(QString, typed);
        QFETCH(HostAddress, address);
        IpAddressField field;
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.octetField(0)->setFocus();
        type(typed);
        QCOMPARE(field.address(), std::optional<HostAddress>(address));
    }

    void retypingOverAnAddressReplacesEachField() {
        IpAddressField field;
        field.setAddress({{192, 168, 1, 10}});
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.octetField(0)->setFocus();
        field.octetField(0)->selectAll();
        // Only the first octet was selected by hand. The others must replace their old digits when
        // the focus reaches them.
        type(QStringLiteral("127.0.0.1"));
        QCOMPARE(field.address(), std::optional<HostAddress>({{127, 0, 0, 1}}));
    }

    void anEmptyFieldLeavesNoAddress() {
        IpAddressField field;
        QCOMPARE(field.address(), std::nullopt);
        field.setAddress({{10, 1, 2, 3}});
        field.octetField(1)->clear();
        QCOMPARE(field.address(), std::nullopt);
    }
};

XRV_REGISTER_TEST(IpAddressFieldTest);

}  // namespace
}  // namespace xrv::gui

#include "ip_address_field_test.moc"
