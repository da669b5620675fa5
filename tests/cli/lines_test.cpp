/*
 * Runs the built xrvctl with its `lines` command and checks the command lines it prints for a
 * settings file. The fixture writes an image into a temporary folder, lines() runs the program on
 * that path, and splitLines() cuts the output so that index n holds step n+1 as long as no step
 * was left out. Warnings and the exit code are checked apart from the lines.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/working_values.h"

namespace xrv {
namespace {

struct Result {
    int code = -1;
    QByteArray out;
    QString err;
};

// The code is -1 both when the process does not start within 10 s and when it crashes, which keeps
// these apart from the program's own 0 and 1.
Result lines(const QStringList& args) {
    QProcess p;
    p.start(XRVCTL_PATH, QStringList{"lines"} + args);
    if (!p.waitForStarted(10000)) return {};
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Cuts at the line feed only, so the carriage return stays and can be checked: "a\r\nb\r\n" gives
// "a\r" and "b\r". The empty piece after the last line feed is dropped, or each count would be one
// too high.
QList<QByteArray> splitLines(const QByteArray& out) {
    QList<QByteArray> result = out.split('\n');
    if (!result.isEmpty() && result.back().isEmpty()) result.pop_back();
    return result;
}

class XrvctlLines : public ::testing::Test {
  protected:
    QString write(const QString& name, const SettingsImage& image) {
        const QString path = dir.filePath(name);
        std::string error;
        EXPECT_TRUE(writeSettingsFile(path.toStdString(), image, &error)) << error;
        return path;
    }
    SettingsImage defaults(int model = 0) {
        SettingsImage image;
        image.model = model;
        resetImageToDefaults(image, kFactoryPassword);
        return image;
    }
    QTemporaryDir dir;
};

TEST_F(XrvctlLines, SendAllAndReadBackOfADefaultImage) {
    const QString file = write("a.dat", defaults());
    const Result all = lines({file});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_TRUE(all.err.isEmpty());
    const QList<QByteArray> sent = splitLines(all.out);
    ASSERT_EQ(sent.size(), 180);
    for (const QByteArray& l : sent) EXPECT_TRUE(l.endsWith('\r'));
    EXPECT_EQ(sent[0], "SP01" + QByteArray("03").repeated(32) + "\r");
    EXPECT_EQ(sent[64], "OP01I01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r");
    EXPECT_EQ(sent[144], "PN730526\r");
    // 2121 is the JIS X 0208 code of the full-width space, so a default title is 14 blank
    // characters. CT01 at index 148 and 32 titles make up the 180 lines.
    EXPECT_EQ(sent[148], "CT01" + QByteArray("2121").repeated(14) + "\r");

    const Result back = lines({"--read-back", file});
    ASSERT_EQ(back.code, 0);
    const QList<QByteArray> asked = splitLines(back.out);
    // Two more than are sent. ROP at index 149 is followed by the 32 title requests at 150 to 181,
    // and the last is RCT32.
    ASSERT_EQ(asked.size(), 182);
    EXPECT_EQ(asked[0], "RSP01\r");
    EXPECT_EQ(asked[148], "ROCD\r");
    EXPECT_EQ(asked[149], "ROP\r");
    EXPECT_EQ(asked.back(), "RCT32\r");
}

TEST_F(XrvctlLines, EditionDecidesTheTitlePositionLetters) {
    const QString file = write("p.dat", defaults(1));
    const QList<QByteArray> set = splitLines(lines({file}).out);
    const QList<QByteArray> net = splitLines(lines({"--edition", "xrvnet", file}).out);
    ASSERT_EQ(set.size(), 196);
    ASSERT_EQ(net.size(), 196);
    EXPECT_EQ(set[130], "CTPI" + QByteArray("B").repeated(48) + "\r");
    EXPECT_EQ(net[130], "CTPI" + QByteArray("T").repeated(48) + "\r");
}

TEST_F(XrvctlLines, StepsThatSendNothingAreWarnedWithTheirNumber) {
    SettingsImage image = defaults();
    image.sequencePatterns[4].fill(0);
    image.titles[3].bytes = "\x82";  // odd length
    image.passwordNumber = "";
    const Result r = lines({write("w.dat", image)});
    EXPECT_EQ(r.code, 0);
    // Three of the 180 steps send nothing. They still take their numbers: titles[3] is step 149 +
    // 3 = 152, although steps 5 and 145 were left out before it.
    EXPECT_EQ(splitLines(r.out).size(), 177);
    EXPECT_EQ(r.err,
              "step 5 (SP05): every channel of the sequence pattern is SKIP\n"
              "step 145 (PN): the password number is not six digits\n"
              "step 152 (CT04): the title holds a character outside JIS X 0208 levels 1 and 2\n");
}

TEST_F(XrvctlLines, MissingOrDamagedFiles) {
    const Result missing = lines({dir.filePath("none.dat")});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_FALSE(missing.err.isEmpty());

    const QString file = write("d.dat", defaults());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    const Result damaged = lines({file});
    EXPECT_EQ(damaged.code, 1);  // after every line of what could be read
    EXPECT_TRUE(damaged.err.contains("damaged")) << damaged.err.toStdString();
    // Half a file: the password is missing, so its step warns and the rest is sent.
    EXPECT_EQ(splitLines(damaged.out).size(), 179);
    EXPECT_TRUE(damaged.err.contains("step 145 (PN): ")) << damaged.err.toStdString();

    EXPECT_NE(lines({"--edition", "other", file}).code, 0);
}

}  // namespace
}  // namespace xrv
