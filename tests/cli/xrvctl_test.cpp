/*
 * Runs the xrvctl program as a child process and checks its exit code, its two output streams and
 * the files it leaves behind. Most tests write a sample settings file with the core library, hand
 * its path to a command and compare the result with bytes, JSON values or message text. Each test
 * works in a temporary directory of its own, so tests share no files and may run in any order.
 * Within a test the order matters: an export feeds the import after it, and the bytes saved before
 * a refused command are compared with those found after it.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/working_values.h"
#ifndef _WIN32
#include "tests/support/fifo.h"
#endif

namespace xrv {
namespace {

// What one run left behind. The code starts at -1, so a run that never started cannot pass for
// exit code 0.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// A run still going after `deadlineMs` is ended, with code -1.
Outcome xrvctl(const QStringList& args, const QByteArray& input = {}, int deadlineMs = 30000) {
    QProcess p;
    p.start(XRVCTL_PATH, args);
    // A program that does not start gives the default Outcome: code -1 and both texts empty.
    if (!p.waitForStarted(10000)) return {};
    if (!input.isEmpty()) p.write(input);
    // Closing takes effect once the queued input has been written. It is done without input too,
    // so a command that reads standard input meets its end instead of waiting until the deadline.
    p.closeWriteChannel();
    if (!p.waitForFinished(deadlineMs)) {
        p.kill();
        // Collects the killed child before the QProcess is destroyed.
        p.waitForFinished();
        return {-1, {}, "still running after the deadline"};
    }
    // A crash also becomes -1, because the exit code means nothing then. A test that must tell an
    // orderly refusal from a crash compares with 1 or 2, or looks at the message.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A file that cannot be opened reads as empty bytes, the same as an empty file, so callers check
// the exit code as well.
QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when f goes out of scope, so a child started afterwards sees all the bytes.
// ASSERT_TRUE needs a function returning void and leaves just this function: the calling test goes
// on after a failure here.
void spit(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives a test its directory, the sample image and ways to write and export it. GoogleTest builds
// a new fixture object for each test, which is why two tests can both use a name such as p.dat.
class Xrvctl : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // An image that differs from the defaults in every kind of field, titles of every kind.
    SettingsImage sample() const {
        SettingsImage image;
        image.model = 2;
        // The model is set before the reset and is still 2 after it, as the export test sees. The
        // changes below must follow the reset, which would otherwise put the defaults back over
        // them.
        resetImageToDefaults(image, kFactoryPassword);
        image.inputTitleDisplay[63] = 0;
        image.inputTitlePosition[0] = 0;
        image.sequencePatterns[63][63] = 99;
        image.sequencePatterns[1][2] = 0;
        // The last of 65 rows: this table has one row more than the 64 of sequencePatterns.
        image.outputPatterns[64][31] = 127;
        image.calendarRange = 7;
        image.titles[0].bytes = "\x82\xA0\x88\x9F";  // あ亜
        image.titles[1].bytes = "\x87\x40";          // ①
        image.titles[2].bytes = "\xFA\x40";          // ⅰ of the IBM extension
        image.titles[3].bytes = "\x87\x90";          // ≒ of row 13, which has a twin in row 2
        // In Windows code page 932 this code has a twin as well, FA5C, so the text alone could not
        // tell which bytes the file held. Title 5 is left out on purpose and stays empty for the
        // export test.
        image.titles[4].bytes = "\xED\x40";
        image.titles[6].bytes = "\x82\xA0\x01\x1B\x7F";  // control bytes a file may hold
        image.titleFineBottom = 15;
        // Stored one lower than shown: 98 here appears as 99 in the output of show. 98 is accepted
        // on import, while 99 is refused.
        image.alarmDuration = 98;
        image.alarmInputChannel[31] = 63;
        image.alarmTerminals[63][5] = 1;
        image.menuLock = 1;
        // The leading zeros are lost if the password is ever handled as a number. The tests also
        // search files and output for these digits, so they should stay easy to tell from other
        // values.
        image.passwordNumber = "000123";
        return image;
    }

    // Writes through the core library and not through the tool, so a fault in the command new
    // cannot spoil the input of the other tests. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    QString writeSample(const QString& name) const {
        std::string error;
        EXPECT_TRUE(writeSettingsFile(path(name).toStdString(), sample(), &error)) << error;
        return path(name);
    }

    // Output that is not a JSON object gives an empty one, and the caller's checks on the keys
    // then fail.
    QJsonObject exported(const QString& file) const {
        const Outcome r = xrvctl({"export", file});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Xrvctl, NewWritesTheDefaultsOfEachModel) {
    const char* golden[] = {"defaults_xrv_a.dat", "defaults_xrv_b.dat", "defaults_xrv_c.dat"};
    // The lower-case c checks that the model letter is taken in either case.
    const char* models[] = {"A", "B", "c"};
    for (int m = 0; m < 3; ++m) {
        const QString file = path(QString("new%1.dat").arg(m));
        const Outcome r = xrvctl({"new", "--model", models[m], file});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(slurp(file), slurp(QDir(XRV_CORE_FIXTURES).filePath(golden[m]))) << golden[m];
    }
    EXPECT_EQ(xrvctl({"new", path("d.dat")}).code, 0);
    // Without --model the file must equal the one made for model A.
    EXPECT_EQ(slurp(path("d.dat")), slurp(path("new0.dat")));
}

TEST_F(Xrvctl, NewRefusesBadModelAndExistingFile) {
    Outcome r = xrvctl({"new", "--model", "D", path("x.dat")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("--model")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("x.dat")));

    const QString file = writeSample("keep.dat");
    const QByteArray before = slurp(file);
    r = xrvctl({"new", file});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(file)) << r.err.toStdString();
    EXPECT_EQ(slurp(file), before);
    EXPECT_EQ(xrvctl({"new", "--force", file}).code, 0);
    // The sample differs from the defaults, so changed bytes prove that --force replaced the file.
    EXPECT_NE(slurp(file), before);
}

// Each row of the model table by its letter, through the whole file: new writes it, show reads
// it back as that model, complete.
TEST_F(Xrvctl, EveryModelWrittenByNewShowsAsItself) {
    for (const ModelRow& model : kModels) {
        const QString letter(QLatin1Char(model.letter));
        const QString file = path("model-" + letter + ".dat");
        const Outcome made = xrvctl({"new", "--model", letter, file});
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        const Outcome shown = xrvctl({"show", file});
        EXPECT_EQ(shown.code, 0) << shown.err.toStdString();
        // Built from the same table row that gave the letter, so a new row in kModels is tested
        // without a change here.
        const QString expected = QString("Model:                     %1 (%2 inputs, 16 outputs)\n")
                                     .arg(QString::fromUtf8(model.name))
                                     .arg(model.inputs);
        EXPECT_TRUE(shown.out.contains(expected)) << shown.out.toStdString();
        EXPECT_FALSE(shown.out.contains("incomplete")) << shown.out.toStdString();
    }
}

TEST_F(Xrvctl, ShowSummarisesWithoutThePassword) {
    const Outcome r = xrvctl({"show", writeSample("s.dat")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // SP64 is in the summary because the sample changes sequencePatterns[63]; the 99 is the stored
    // alarm duration 98 plus one.
    for (const char* expected : {"XRV-C (64 inputs", "IN01  あ亜", "IN02  ①", "Menu lock:", "SP64",
                                 "Alarm duration:            99"}) {
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(expected))) << expected;
    }
    // Neither stream may show the password digits, since either can end up in a log or on a
    // screen.
    EXPECT_FALSE(r.out.contains("000123"));
    EXPECT_FALSE(r.err.contains("000123"));
}

TEST_F(Xrvctl, DamagedFileIsNamedWithItsLine) {
    QByteArray text = slurp(writeSample("bad.dat"));
    QList<QByteArray> lines = text.split('\n');
    lines[6433] = "7\r";  // model
    spit(path("bad.dat"), lines.join('\n'));

    Outcome r = xrvctl({"show", path("bad.dat")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(path("bad.dat") + ": line 6434:")) << r.err.toStdString();

    r = xrvctl({"export", path("bad.dat")});
    EXPECT_NE(r.code, 0);
    // Output is often sent into a file or a pipe, so a failed export must not leave half a
    // document there.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("line 6434")) << r.err.toStdString();

    r = xrvctl({"show", path("none.dat")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(path("none.dat"))) << r.err.toStdString();
}

// Reading a FIFO would wait for a writer that never comes.
TEST_F(Xrvctl, FileCommandsRefuseAFifoAtOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no FIFO in its file system";
#else
    const testing::Fifo fifo(path("fifo.dat").toStdString());
    ASSERT_TRUE(fifo.made());
    const QStringList commands[] = {
        {"show"}, {"lines"}, {"export"}, {"push", "--link", "tcp:127.0.0.1:9"}};
    // The list is copied for each round, so adding the path leaves the table as it was.
    for (QStringList args : commands) {
        args << path("fifo.dat");
        // The shorter deadline turns a command that hangs on the FIFO into code -1 after ten
        // seconds, and the check for 1 then fails.
        const Outcome r = xrvctl(args, {}, 10000);
        EXPECT_EQ(r.code, 1) << args.first().toStdString() << ": " << r.err.toStdString();
        // The whole error text is compared, so push must refuse the file without also reporting
        // anything about its link.
        EXPECT_EQ(r.err, path("fifo.dat") + ": cannot open: not a regular file\n")
            << args.first().toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.first().toStdString();
    }
#endif
}

// Said once, in English, with the system's reason.
TEST_F(Xrvctl, AFileThatCannotBeOpenedIsNamedOnceWithTheReason) {
    const QString missing = path("none.dat");
    const QStringList commands[] = {
        {"show"}, {"lines"}, {"export"}, {"push", "--link", "tcp:127.0.0.1:9"}};
    for (QStringList args : commands) {
        args << missing;
        const Outcome r = xrvctl(args);
        EXPECT_EQ(r.code, 1) << args.first().toStdString();
        // Comparing all of the text, not a part of it, is what catches a message printed twice.
        EXPECT_EQ(r.err, missing + ": cannot open: No such file or directory\n")
            << args.first().toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.first().toStdString();
    }
}

TEST_F(Xrvctl, EditionDecidesAMissingPassword) {
    QByteArray text = slurp(writeSample("short.dat"));
    text.truncate(text.lastIndexOf("000123"));
    spit(path("short.dat"), text);
    const Outcome set = xrvctl({"show", "--edition", "xrvset", path("short.dat")});
    const Outcome net = xrvctl({"show", "--edition", "xrvnet", path("short.dat")});
    // The same short file reads as an empty password in one edition and as a set one in the other.
    // The summary gives the state and not the digits.
    EXPECT_TRUE(set.out.contains("Password number:           (empty)")) << set.out.toStdString();
    EXPECT_TRUE(net.out.contains("Password number:           set")) << net.out.toStdString();
    EXPECT_TRUE(set.err.contains("line 7181")) << set.err.toStdString();
    EXPECT_NE(xrvctl({"show", "--edition", "other", path("short.dat")}).code, 0);
}

// The editions also number the title position the other way round; the help says both.
TEST_F(Xrvctl, EditionDecidesTheTitlePositionLettersAndItsHelpSaysSo) {
    const QString file = writeSample("p.dat");  // input 1 holds 0, the others the default 1
    const Outcome set = xrvctl({"show", "--edition", "xrvset", file});
    const Outcome net = xrvctl({"show", "--edition", "xrvnet", file});
    // Input 1 holds 0 and the next seven hold 1. With xrvset 0 is T and 1 is B, giving TBBBBBBB;
    // with xrvnet the letters swap, giving BTTTTTTT.
    EXPECT_TRUE(set.out.contains("Title position (T/B):      TBBBBBBB")) << set.out.toStdString();
    EXPECT_TRUE(net.out.contains("Title position (T/B):      BTTTTTTT")) << net.out.toStdString();
    for (const char* command : {"show", "export", "lines"}) {
        const QString help = xrvctl({command, "--help"}).out.simplified();  // unwrapped
        EXPECT_TRUE(help.contains("title position values")) << command;
        EXPECT_TRUE(help.contains("password number")) << command;
        EXPECT_FALSE(help.contains("differ only")) << command;
    }
}

TEST_F(Xrvctl, ExportCarriesTextAndExactBytes) {
    const QJsonObject json = exported(writeSample("e.dat"));
    const QJsonArray titles = json.value("titles").toArray();
    ASSERT_EQ(titles.size(), 64);
    EXPECT_EQ(titles.at(0).toObject().value("text").toString(), QString::fromUtf8("あ亜"));
    EXPECT_EQ(titles.at(0).toObject().value("sjis").toString(), "82A0889F");
    // The character ≒ also has the code 81E0, so the export must carry the bytes 8790 for the file
    // to be rebuilt exactly.
    EXPECT_EQ(titles.at(3).toObject().value("sjis").toString(), "8790");
    EXPECT_EQ(titles.at(5).toObject().value("sjis").toString(), "");
    EXPECT_EQ(titles.at(6).toObject().value("sjis").toString(), "82A0011B7F");
    // Compared as a JSON value, so the number 1 or the text "true" would fail. The key marks
    // titles with control bytes and is absent from the plain ones.
    EXPECT_EQ(titles.at(6).toObject().value("keepControl"), QJsonValue(true));
    EXPECT_FALSE(titles.at(0).toObject().contains("keepControl"));
    EXPECT_EQ(json.value("model").toInt(), 2);
    EXPECT_EQ(json.value("sequencePatterns").toArray().at(63).toArray().at(63).toInt(), 99);
    EXPECT_EQ(json.value("outputPatterns").toArray().size(), 65);
    EXPECT_EQ(json.value("passwordNumber").toString(), "000123");
}

TEST_F(Xrvctl, ExportThenImportIsByteIdentical) {
    const QString original = writeSample("o.dat");
    const Outcome e = xrvctl({"export", original});
    ASSERT_EQ(e.code, 0) << e.err.toStdString();
    spit(path("o.json"), e.out.toUtf8());
    const Outcome i = xrvctl({"import", path("o.json"), path("copy.dat")});
    EXPECT_EQ(i.code, 0) << i.err.toStdString();
    // Byte equality covers what the text form could lose: codes with twins, control bytes and the
    // password's leading zeros.
    EXPECT_EQ(slurp(path("copy.dat")), slurp(original));

    // The name - makes import read standard input.
    const Outcome fromStdin = xrvctl({"import", "-", path("stdin.dat")}, e.out.toUtf8());
    EXPECT_EQ(fromStdin.code, 0) << fromStdin.err.toStdString();
    EXPECT_EQ(slurp(path("stdin.dat")), slurp(original));
}

// A pipe holds only what its writer has sent so far: import reads on to the end.
TEST_F(Xrvctl, ImportReadsAPipeFedInSlowPiecesToItsEnd) {
    const QString original = writeSample("p.dat");
    const Outcome e = xrvctl({"export", original});
    ASSERT_EQ(e.code, 0) << e.err.toStdString();
    const QByteArray json = e.out.toUtf8();
    // Uses its own QProcess, because xrvctl() queues the whole input at once and could not leave
    // gaps in it.
    QProcess p;
    p.start(XRVCTL_PATH, {"import", "-", path("piped.dat")});
    ASSERT_TRUE(p.waitForStarted(10000));
    constexpr qsizetype kPiece = 4096;
    for (qsizetype at = 0; at < json.size(); at += kPiece) {
        p.write(json.mid(at, kPiece));
        ASSERT_TRUE(p.waitForBytesWritten(5000));
        QThread::msleep(20);  // lets the reader find the pipe empty before the next piece
    }
    // The end of the pipe is what tells import that the document is complete, so the channel must
    // be closed before the wait.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(slurp(path("piped.dat")), slurp(original));
}

TEST_F(Xrvctl, ImportTakesJqsOutputFromAPipe) {
    const QString jq = QStandardPaths::findExecutable("jq");
    if (jq.isEmpty()) GTEST_SKIP() << "jq is not installed";
    const QString original = writeSample("q.dat");
    const Outcome e = xrvctl({"export", original});
    ASSERT_EQ(e.code, 0) << e.err.toStdString();
    spit(path("q.json"), e.out.toUtf8());
    QProcess p;
    // The shell takes the arguments after the script as $0 to $3: jq, the JSON file, xrvctl and
    // the output file. The quotes keep paths with spaces whole. The exit code of a pipeline is
    // that of its last command, here xrvctl.
    p.start("/bin/sh", {"-c", "\"$0\" . \"$1\" | \"$2\" import --force - \"$3\"", jq,
                        path("q.json"), XRVCTL_PATH, path("q2.dat")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(slurp(path("q2.dat")), slurp(original));
}

TEST_F(Xrvctl, ImportConvertsTextWhenNoBytesAreGiven) {
    QJsonObject json = exported(writeSample("t.dat"));
    QJsonArray titles = json.value("titles").toArray();
    // Has text but no sjis key, so the bytes must come from converting the text: 889F for 亜, 8140
    // for the full-width space and 82A0 for あ.
    titles[7] = QJsonObject{{"text", QString::fromUtf8("亜　あ")}};
    json["titles"] = titles;
    spit(path("t.json"), QJsonDocument(json).toJson());
    const Outcome r = xrvctl({"import", path("t.json"), path("t2.dat")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    SettingsImage back;
    EXPECT_TRUE(readSettingsFile(path("t2.dat").toStdString(), back, kXrvsetEdition).complete);
    EXPECT_EQ(back.titles[7].bytes, "\x88\x9F\x81\x40\x82\xA0");
}

// Every refusal names the key, and nothing is written: an existing output stays as it was.
TEST_F(Xrvctl, ImportRefusesBadValuesNamingTheKey) {
    const QJsonObject good = exported(writeSample("g.dat"));
    // Qt's JSON arrays are values: the lookup returns a copy, and the edit has no effect on the
    // document until that copy is stored back under its key.
    auto title = [](QJsonObject& j, int k, const QJsonObject& t) {
        QJsonArray a = j.value("titles").toArray();
        a[k] = t;
        j["titles"] = a;
    };
    // Stores back twice for the same reason, first the row into the table and then the table into
    // the document.
    auto cell = [](QJsonObject& j, const char* key, int a, int b, const QJsonValue& v) {
        QJsonArray outer = j.value(key).toArray();
        QJsonArray inner = outer.at(a).toArray();
        inner[b] = v;
        outer[a] = inner;
        j[key] = outer;
    };
    // Fifteen characters of two bytes each make 30 bytes, more than a title may hold.
    QString fifteen;
    for (int k = 0; k < 15; ++k) fifteen += QString::fromUtf8("亜");
    // One edit that spoils a good document, and the key the message must name. Table cells are
    // named with both indices, as in sequencePatterns[3][5].
    struct Case {
        const char* key;
        std::function<void(QJsonObject&)> edit;
    };
    const std::vector<Case> cases = {
        {"titles[3]",
         [&](QJsonObject& j) {
             // Half-width characters are refused in a title, even where each is plain ASCII.
             title(j, 3, {{"text", "a b"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             title(j, 3, {{"text", "\t"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // Two full-width spaces with the single byte 20 between them: the rule against
             // half-width characters holds for bytes as well as for text.
             title(j, 3, {{"sjis", "8140208140"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             title(j, 3, {{"text", QString::fromUtf8("あ\x01")}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // The byte 7F is accepted in the sample's title 6, where keepControl is true; without
             // that key it is refused.
             title(j, 3, {{"sjis", "82A07F"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // The flag does not let each control byte through: 09, the tab, is refused even with
             // it.
             title(j, 3, {{"sjis", "82A009"}, {"keepControl", true}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // keepControl must be a JSON boolean, so the number 1 does not count as true.
             title(j, 3, {{"sjis", "82A001"}, {"keepControl", 1}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // The euro sign has no code in the title's character set, and import must refuse it
             // instead of putting a substitute in its place.
             title(j, 3, {{"text", QString::fromUtf8("€")}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             title(j, 3, {{"text", fifteen}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // Three hexadecimal digits do not make whole bytes.
             title(j, 3, {{"sjis", "82A"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             title(j, 3, {{"sjis", "82ZZ"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             // When both keys are given they must agree: 82A0 is あ and not x.
             title(j, 3, {{"sjis", "82A0"}, {"text", "x"}});
         }},
        {"titles[3]",
         [&](QJsonObject& j) {
             title(j, 3, {{"text", "s"}});
         }},
        {"titles[3]", [&](QJsonObject& j) { title(j, 3, {}); }},
        {"alarmDuration", [](QJsonObject& j) { j["alarmDuration"] = 99; }},
        {"model", [](QJsonObject& j) { j["model"] = 7; }},
        {"model", [](QJsonObject& j) { j["model"] = "2"; }},
        {"sequencePatterns[3][5]", [&](QJsonObject& j) { cell(j, "sequencePatterns", 3, 5, -1); }},
        {"outputPatterns[0][0]", [&](QJsonObject& j) { cell(j, "outputPatterns", 0, 0, 500); }},
        {"outputPatterns[2][1]", [&](QJsonObject& j) { cell(j, "outputPatterns", 2, 1, 1.5); }},
        {"alarmInputChannel",
         [](QJsonObject& j) {
             j["alarmInputChannel"] = QJsonArray{1, 2};
         }},
        {"menuLock", [](QJsonObject& j) { j.remove("menuLock"); }},
        {"extra", [](QJsonObject& j) { j["extra"] = 1; }},
        {"passwordNumber", [](QJsonObject& j) { j["passwordNumber"] = "1234567"; }},
        {"passwordNumber", [](QJsonObject& j) { j["passwordNumber"] = "12 34"; }},
    };
    const QString target = writeSample("target.dat");
    const QByteArray before = slurp(target);
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the good document, so exactly one thing is wrong
        // in it.
        QJsonObject json = good;
        c.edit(json);
        spit(path("bad.json"), QJsonDocument(json).toJson());
        for (const QString& out : {path("fresh.dat"), target}) {
            // With --force the existing target is no ground for refusal, so the error must come
            // from the bad value.
            const Outcome r = xrvctl({"import", "--force", path("bad.json"), out});
            EXPECT_NE(r.code, 0) << c.key;
            EXPECT_TRUE(r.err.contains(QString("key ") + c.key))
                << c.key << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(path("bad.json"))) << c.key;
        }
        EXPECT_FALSE(QFile::exists(path("fresh.dat"))) << c.key;
        EXPECT_EQ(slurp(target), before) << c.key;
    }
}

TEST_F(Xrvctl, ImportNamesTheLineOfBrokenJson) {
    // The value is missing after menuLock on the third line, and that is the line the message must
    // name.
    spit(path("broken.json"), "{\n  \"model\": 1,\n  \"menuLock\": ,\n}\n");
    const Outcome r = xrvctl({"import", path("broken.json"), path("b.dat")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(path("broken.json") + ": line 3:")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("b.dat")));
    EXPECT_NE(xrvctl({"import", path("none.json"), path("b.dat")}).code, 0);
}

// QJsonDocument keeps the last of two equal keys; import must not pick one silently.
TEST_F(Xrvctl, ImportRefusesADuplicatedKey) {
    const Outcome e = xrvctl({"export", writeSample("d.dat")});
    ASSERT_EQ(e.code, 0);
    const QByteArray json = e.out.toUtf8();
    const qsizetype lock = json.indexOf("\"menuLock\"");
    ASSERT_GE(lock, 0);
    // The line of the key counted from one: the line feeds before it, plus one.
    const int line = json.left(lock).count('\n') + 1;
    for (const QByteArray& twice : {QByteArray("\"menuLock\": 1,\n    \"menuLock\""),
                                    QByteArray("\"menuLock\": 1,\n    \"menu\\u004cock\"")}) {
        QByteArray doubled = json;
        doubled.replace("\"menuLock\"", twice);
        spit(path("dup.json"), doubled);
        const Outcome r = xrvctl({"import", path("dup.json"), path("dup2.dat")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(path("dup.json") + ": line " + QString::number(line + 1) +
                                   ": key \"menuLock\" appears twice"))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("dup2.dat")));
    }
    // The same key in different objects is no duplicate.
    spit(path("ok.json"), json);
    EXPECT_EQ(xrvctl({"import", path("ok.json"), path("ok.dat")}).code, 0);
}

// One line of what was wrong in the tool's own words, and for a command it does not know the
// usage line and where the help is; never the whole help.
TEST_F(Xrvctl, UsageErrorsSayWhatWasWrongInOneLine) {
    const QString usage =
        "Usage: xrvctl <command> [options] [arguments]\n"
        "Try 'xrvctl --help' for the commands.\n";
    const std::pair<QStringList, QString> cases[] = {
        {{"frobnicate"}, "xrvctl: unknown command 'frobnicate'\n" + usage},
        {{"--bogus"}, "xrvctl: unknown option --bogus\n" + usage},
        {{"show", "--bogus", path("x.dat")}, "xrvctl show: unknown option --bogus\n"},
        {{"show", "-q", path("x.dat")}, "xrvctl show: unknown option -q\n"},
        {{"push", "--link"}, "xrvctl push: missing value after '--link'\n"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome r = xrvctl(args);
        // Code 2 stands for a wrong command line, apart from the 1 given for files that cannot be
        // used. The file x.dat does not exist, so these cases also show that options are checked
        // before a file is opened.
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.toStdString(), message.toStdString());
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Xrvctl, EveryCommandHasHelp) {
    const Outcome top = xrvctl({"--help"});
    EXPECT_EQ(top.code, 0);
    EXPECT_TRUE(top.out.contains("Exit status:\n  0  done completely\n")) << top.out.toStdString();
    for (const char* command : {"new", "show", "export", "import"}) {
        EXPECT_TRUE(top.out.contains(command)) << command;
        const Outcome r = xrvctl({command, "--help"});
        EXPECT_EQ(r.code, 0) << command;
        // Help that was asked for goes to standard output with code 0, unlike the usage lines of
        // an error, which go to standard error.
        EXPECT_TRUE(r.out.startsWith(QString("Usage: xrvctl ") + command)) << r.out.toStdString();
    }
    const Outcome version = xrvctl({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("xrvctl ")) << version.out.toStdString();
    const Outcome shortVersion = xrvctl({"-V"});
    EXPECT_EQ(shortVersion.code, 0);
    EXPECT_EQ(shortVersion.out, version.out);
    // A missing command and a missing file argument are errors too, not requests for help.
    EXPECT_NE(xrvctl({}).code, 0);
    EXPECT_NE(xrvctl({"frobnicate"}).code, 0);
    EXPECT_NE(xrvctl({"show"}).code, 0);
}

}  // namespace
}  // namespace xrv
