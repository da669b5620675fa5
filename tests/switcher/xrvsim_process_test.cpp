// Starts the real xrvsim and exchanges bytes with it over loopback TCP, a pseudo-terminal and a
// dial-out connection.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/working_values.h"
#include "tcp_peer.h"
#include "tests/support/sim_process.h"

namespace xrvsim::testing {
namespace {

using xrv::testing::SimProcess;

// Port 0 lets the system pick a free port, so tests can run side by side. The port is known only
// once the simulator is ready, through sim.tcpPort().
QStringList tcpArgs(QStringList more = {}) {
    return QStringList{"--listen", "127.0.0.1:0"} + more;
}

// The terminal side a serial program would open.
class PtyPeer {
  public:
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of programs started later. A failed open leaves fd_ negative, which
    // open() reports.
    explicit PtyPeer(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (fd_ >= 0 && tcgetattr(fd_, &tio) == 0) {
            // Raw mode turns off echo, line editing and the translation of CR and LF. With echo
            // on, the simulator's replies would come back to it as input, and "\r\n" might not
            // arrive as sent.
            cfmakeraw(&tio);
            tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~PtyPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool open() const { return fd_ >= 0; }
    // A short or failed write fails the test, but ASSERT returns from send() alone: the caller
    // goes on and its readLines() then waits for its timeout.
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The limit `ms` applies to each poll, not to the whole call, so a peer that keeps sending
    // bits of a line can hold it longer. On a timeout or a closed terminal the bytes read so far
    // are returned.
    std::string readLines(int lines, int ms = 3000) {
        std::string out;
        int seen = 0;
        pollfd p{fd_, POLLIN, 0};
        while (seen<lines&& ::poll(&p, 1, ms)> 0) {
            char buffer[512];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several line ends or none, so they are counted byte by byte.
            for (ssize_t k = 0; k < n; ++k) seen += buffer[k] == '\n';
        }
        return out;
    }
    std::string exchange(const std::string& line) {
        send(line);
        return readLines(1);
    }

  private:
    int fd_ = -1;
};

// Both connections are open before the first command, so the value set through one and read
// through the other proves a shared state. ADT20 is acknowledged with GO, and the form with R in
// front reads the value back.
TEST(XrvsimProcess, TcpListenerOnAPickedPortAnswersEveryConnectionFromOneState) {
    SimProcess sim(tcpArgs());
    ASSERT_TRUE(sim.ready());
    ASSERT_TRUE(sim.endpoint("listen").startsWith("127.0.0.1:"));
    ASSERT_NE(sim.tcpPort(), 0);
    TcpPeer first(sim.tcpPort());
    TcpPeer second(sim.tcpPort());
    ASSERT_TRUE(first.connected() && second.connected());
    EXPECT_EQ(first.exchange("RADT\r\n"), "ADT10\r\n");
    EXPECT_EQ(first.exchange("ADT20\r\n"), "GO\r\n");
    EXPECT_EQ(second.exchange("RADT\r\n"), "ADT20\r\n");
    // An unknown command is answered with E3 and the connection stays usable, as the next exchange
    // on it shows.
    EXPECT_EQ(second.exchange("NONSENSE\r\n"), "E3\r\n");
    // Two lines in one write get two replies, in order.
    second.send("RAD\r\nRPO\r\n");
    EXPECT_EQ(second.readLines(2), "ADON\r\nPOOF\r\n");
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, PeerLeavingMidLineIsForgottenAndOverlongBytesAreRefused) {
    SimProcess sim(tcpArgs());
    ASSERT_TRUE(sim.ready());
    {
        TcpPeer gone(sim.tcpPort());
        // The fragment has no line end. If it were kept for the next connection, the "T" sent
        // there would complete RADT and bring ADT10 instead of E3.
        gone.send("RAD");
    }
    TcpPeer peer(sim.tcpPort());
    EXPECT_EQ(peer.exchange("T\r\n"), "E3\r\n");  // no fragment of the other peer in front
    // No line end is sent, so the refusal has to come from the length alone.
    peer.send(std::string(500, 'A'));
    EXPECT_EQ(peer.readLines(1), "E3\r\n");
    peer.send(std::string(100000, 'A'));  // still the same line: no further reply
    // The leading "\r\n" ends the overlong line, and only then does RADT start a new one. A second
    // E3 for the old line would stand in front of ADT10 and fail the comparison.
    EXPECT_EQ(peer.exchange("\r\nRADT\r\n"), "ADT10\r\n");
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, SilenceErrorAndStateRepliesAreInjectedByLineAndMnemonic) {
    SimProcess sim(tcpArgs({"--silent-at", "2", "--error-at", "3=E1", "--error-for", "RPO=E0",
                            "--state-reply-at", "4=MENU", "--silent-for", "RPM"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    EXPECT_EQ(peer.exchange("RADT\r\n"), "ADT10\r\n");  // line 1
    peer.send("ADT30\r\n");                             // line 2: no answer
    EXPECT_EQ(peer.exchange("RAD\r\n"), "E1\r\n");      // line 3
    EXPECT_EQ(peer.exchange("RAD\r\n"), "MENU\r\n");    // line 4
    EXPECT_EQ(peer.exchange("RPO\r\n"), "E0\r\n");
    peer.send("RPM\r\n");
    EXPECT_EQ(peer.exchange("RADT\r\n"), "ADT10\r\n");  // the silent line was not carried out
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, ExtraAndStrayAnswersArriveWithTheRealOneInOneWrite) {
    SimProcess sim(tcpArgs({"--extra-at", "1", "--stray-before", "2=GO", "--reply-at", "3=ADT0Z"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    peer.send("ADT20\r\n");
    EXPECT_EQ(peer.readLines(2), "GO\r\nGO\r\n");
    // The peer counts its reads, so a count of 1 after two replies shows that they arrived
    // together.
    EXPECT_EQ(peer.reads(), 1);
    peer.send("RADT\r\n");
    EXPECT_EQ(peer.readLines(2), "GO\r\nADT20\r\n");
    EXPECT_EQ(peer.exchange("RADT\r\n"), "ADT0Z\r\n");
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, SplitRepliesArriveInSeveralWrites) {
    SimProcess sim(tcpArgs({"--split", "1", "--split-gap", "40"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    EXPECT_EQ(peer.exchange("RADT\r\n"), "ADT10\r\n");
    // The reply is seven bytes long. The bound is a minimum and not an exact count because TCP may
    // merge neighbouring pieces into one read.
    EXPECT_GE(peer.reads(), 3);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, DelayedRepliesKeepTheirOrder) {
    SimProcess sim(tcpArgs({"--delay", "150"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    QElapsedTimer t;
    // The clock starts before the send, so the time measured below includes the full delay.
    t.start();
    peer.send("RADT\r\nRAD\r\n");
    // The 100 ms of silence must stay shorter than the 150 ms delay, or the wait would run into
    // the first reply.
    EXPECT_TRUE(peer.quietFor(100));
    EXPECT_EQ(peer.readLines(2), "ADT10\r\nADON\r\n");
    EXPECT_GE(t.elapsed(), 150);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, CoalescedReplyWaitsForTheNextOneAndLeavesInTheSameWrite) {
    SimProcess sim(tcpArgs({"--coalesce-at", "1"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    peer.send("RADT\r\n");
    EXPECT_TRUE(peer.quietFor(200));
    peer.send("RAD\r\n");
    EXPECT_EQ(peer.readLines(2), "ADT10\r\nADON\r\n");
    // Both replies in one read mean that the held one left together with its successor.
    EXPECT_EQ(peer.reads(), 1);
    EXPECT_EQ(peer.exchange("RAR\r\n"), "ARON\r\n");  // line 3 is not held
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, HangupClosesTheConnection) {
    SimProcess sim(tcpArgs({"--hangup-at", "2"}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    EXPECT_EQ(peer.exchange("RAD\r\n"), "ADON\r\n");
    // Both lines go out in one write, so the third can already be waiting when the second closes
    // the connection.
    peer.send("RAD\r\nRAD\r\n");  // the line after the hang-up gets nothing either
    // The state is looked at first because send() may already have seen the close, and
    // waitForDisconnected() returns false on a socket that is no longer connected.
    EXPECT_TRUE(peer.socket().state() == QAbstractSocket::UnconnectedState ||
                peer.socket().waitForDisconnected(3000));
    EXPECT_EQ(peer.socket().readAll(), QByteArray());
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, PseudoTerminalWithLinkServesRawBytesAndRemovesTheLinkOnExit) {
    QTemporaryDir dir;
    const QString link = dir.filePath("xrv-port");
    SimProcess sim({"--link", link, "--model", "C"});
    ASSERT_TRUE(sim.ready());
    const QString device = sim.endpoint("pty");
    ASSERT_TRUE(device.startsWith("/dev/"));
    // The link must point at the very terminal announced under "pty", so that either path reaches
    // the same device.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);
    {
        // The inner block closes this peer before the next one opens the terminal. With the peer
        // gone, the simulator must keep its side alive.
        PtyPeer peer(link);
        ASSERT_TRUE(peer.open());
        EXPECT_EQ(peer.exchange("RCTAT\r\n"), "CTAT08\r\n");
        EXPECT_EQ(peer.exchange("RTSI\r\n"), "TSI" + std::string(64, 'N') + "\r\n");
    }
    PtyPeer again(device);  // the terminal outlives its peers
    EXPECT_EQ(again.exchange("RAD\r\n"), "ADON\r\n");
    ::kill(static_cast<pid_t>(sim.process().processId()), SIGINT);
    // The simulator has to be gone before the link is checked, since it removes the link on its
    // way out.
    ASSERT_TRUE(sim.process().waitForFinished(3000));
    // A normal exit shows that SIGINT was handled; a process killed by the signal would be
    // reported as a crash and would have had no chance to remove the link.
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
    // isSymLink() is asked because exists() follows the link, and would be false for a leftover
    // link whose terminal is gone.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(XrvsimProcess, Rs485UnitsAnswerOnlyTheirOwnAddress) {
    // Two units share one line. A command starts with the two-digit address of its unit, and the
    // reply carries the same address.
    SimProcess sim({"--pty", "--rs485", "03,17"});
    ASSERT_TRUE(sim.ready());
    PtyPeer peer(sim.endpoint("pty"));
    ASSERT_TRUE(peer.open());
    EXPECT_EQ(peer.exchange("17ADT05\r\n"), "17GO\r\n");
    peer.send("05RADT\r\n");  // nobody's address
    // A reply to address 05 would stand in front of this one. ADT10 also shows that setting unit
    // 17 to 05 did not touch unit 03.
    EXPECT_EQ(peer.exchange("03RADT\r\n"), "03ADT10\r\n");
    EXPECT_EQ(peer.exchange("17RADT\r\n"), "17ADT05\r\n");
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, BaudEmulationPacesBothDirections) {
    SimProcess sim({"--pty", "--baud", "9600"});
    ASSERT_TRUE(sim.ready());
    PtyPeer peer(sim.endpoint("pty"));
    ASSERT_TRUE(peer.open());
    QElapsedTimer t;
    t.start();
    // 6 bytes in and 69 out: 75 characters of 11 bits at 9600 baud take about 86 ms.
    EXPECT_EQ(peer.exchange("RAIN\r\n"),
              "AIN0102030405060708091011121314151617181920212223242526272829303132\r\n");
    // The bound lies a little under the calculated 86 ms: 75 * 11 / 9600 s is 85.9 ms.
    EXPECT_GE(t.elapsed(), 80);
    // A flood far faster than the line loses bytes instead of queueing them all.
    peer.send(std::string(20000, 'A') + "\r\n");
    // Carried at line speed, the 20,002 bytes would need 20002 * 11 / 9600 s, about 23 s, against
    // the 5 s allowed here for a reply.
    EXPECT_EQ(peer.readLines(1, 5000), "E3\r\n");
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, ExistingTerminalIsServedUntilItGoesAway) {
    // The test holds the master side; xrvsim gets the slave as an existing serial device.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // The slave side must be granted and unlocked before another process can open it, so both
    // calls come before the simulator starts.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname() returns a buffer that a later call may overwrite; the QString takes its own copy
    // at once.
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    SimProcess sim({"--tty", slave, "--model", "B"});
    ASSERT_TRUE(sim.ready());
    EXPECT_EQ(sim.endpoint("tty"), slave);
    // The lambda returns a value, so it uses EXPECT: the ASSERT macros contain a plain return and
    // need a void function.
    auto exchange = [&](const std::string& line) {
        EXPECT_EQ(::write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::string got;
        pollfd p{master, POLLIN, 0};
        char buffer[256];
        while (got.find('\n') == std::string::npos && ::poll(&p, 1, 3000) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    };
    // The length follows the model: XRV-B answers with 16 letters here and takes 48 in the next
    // command.
    EXPECT_EQ(exchange("RCTO\r\n"), "CTO" + std::string(16, 'N') + "\r\n");
    EXPECT_EQ(exchange("CTPI" + std::string(48, 'T') + "\r\n"), "GO\r\n");
    ::close(master);  // the device is gone: xrvsim stops with an error
    EXPECT_TRUE(sim.process().waitForFinished(3000));
    // Losing the device ends with 1, which sets it apart from an ordinary stop (0) and from
    // refused options (2).
    EXPECT_EQ(sim.process().exitCode(), 1);
}

TEST(XrvsimProcess, DialOutUnitsAreSwitchersOfTheirOwn) {
    // The server below is a Qt socket object made before the simulator is started, so the
    // application object has to exist by now.
    ensureApp();
    QTcpServer server;
    // The server must listen before the simulator starts, because the simulator is the side that
    // connects.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const QString where = "127.0.0.1:" + QString::number(server.serverPort());
    SimProcess sim({"--dial", where, "--units", "2"});
    ASSERT_TRUE(sim.ready());
    // Sockets handed out by the server are its children. This list is declared after the server
    // and so destroyed first; each socket then leaves its parent before the server would delete
    // it.
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    // The units may have been accepted already while the start was awaited.
    const QDeadlineTimer deadline(3000);
    while (peers.size() < 2 && !deadline.hasExpired()) {
        // The short wait lets the loop look at the deadline again and is skipped when a connection
        // is already queued.
        if (!server.hasPendingConnections()) server.waitForNewConnection(50);
        while (QTcpSocket* s = server.nextPendingConnection()) peers.emplace_back(s);
    }
    ASSERT_EQ(peers.size(), 2u);
    // write() merely queues the bytes; waitForReadyRead() sends them while it waits for the
    // answer.
    auto exchange = [](QTcpSocket& s, const char* line) {
        s.write(line);
        std::string got;
        while (got.find('\n') == std::string::npos && s.waitForReadyRead(3000))
            got += s.readAll().toStdString();
        return got;
    };
    // The peers stand in order of acceptance, which need not be the order of the unit numbers. The
    // checks rely only on the two being separate: 42 set in one leaves 10 in the other.
    EXPECT_EQ(exchange(*peers[0], "ADT42\r\n"), "GO\r\n");
    EXPECT_EQ(exchange(*peers[1], "RADT\r\n"), "ADT10\r\n");
    EXPECT_EQ(exchange(*peers[0], "RADT\r\n"), "ADT42\r\n");
    // Each unit announced its connection.
    while (sim.process().waitForReadyRead(200)) {
    }
    const QString out = QString::fromLocal8Bit(sim.process().readAllStandardOutput());
    // The announcement may have been read already while the start was awaited, so the lines
    // collected then count as well. The same goes for unit 2.
    EXPECT_TRUE(out.contains("dial " + where + " unit 1") ||
                sim.readyLines().contains("dial " + where + " unit 1"));
    EXPECT_TRUE(out.contains("dial " + where + " unit 2") ||
                sim.readyLines().contains("dial " + where + " unit 2"));
    EXPECT_EQ(sim.stop(), 0);
}

TEST(XrvsimProcess, StateFileAndLogWithMaskedPassword) {
    QTemporaryDir dir;
    xrv::SettingsImage image;
    // Starting from the defaults gives the image valid values throughout, so that just the fields
    // set below differ from them.
    xrv::resetImageToDefaults(image, "730526");
    image.model = 1;  // XRV-B
    // The file counts from 0: 41 is read back as ADT42, and titles[2] is the title of input 03.
    image.alarmDuration = 41;
    image.passwordNumber = "271828";
    image.titles[2].bytes = "\x82\xA0";  // あ
    const QString file = dir.filePath("state.dat");
    std::string error;
    ASSERT_TRUE(xrv::writeSettingsFile(file.toStdString(), image, &error)) << error;
    const QString logPath = dir.filePath("sim.log");

    SimProcess sim(tcpArgs({"--state", file, "--log", logPath}));
    ASSERT_TRUE(sim.ready());
    TcpPeer peer(sim.tcpPort());
    EXPECT_EQ(peer.exchange("RADT\r\n"), "ADT42\r\n");
    EXPECT_EQ(peer.exchange("RCTI\r\n"), "CTI" + std::string(48, 'N') + "\r\n");
    std::string title = "CT032422";
    // One character plus 13 full-width spaces make up the 14 characters of a title.
    for (int k = 0; k < 13; ++k) title += "2121";
    EXPECT_EQ(peer.exchange("RCT03\r\n"), title + "\r\n");
    EXPECT_EQ(peer.exchange("RPN\r\n"), "PN271828\r\n");
    EXPECT_EQ(peer.exchange("PN314159\r\n"), "GO\r\n");
    // The simulator is stopped before the log is opened, so what is read is the finished log.
    EXPECT_EQ(sim.stop(), 0);

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // In the log "<" marks what the simulator received and ">" what it sent. Line ends appear as
    // the visible characters \r\n, hence the doubled backslashes.
    EXPECT_TRUE(text.contains("< RADT\\r\\n"));
    EXPECT_TRUE(text.contains("> ADT42\\r\\n"));
    EXPECT_TRUE(text.contains("> PN******\\r\\n"));
    EXPECT_TRUE(text.contains("< PN******\\r\\n"));
    // Neither password may appear in the log: 271828 came from the state file and left in a reply,
    // 314159 came in with a command.
    EXPECT_FALSE(text.contains("271828"));
    EXPECT_FALSE(text.contains("314159"));
}

// Port 0 is in range for --listen, where it asks for a free port, but not for --dial, which needs
// a real destination. "+5" is refused as malformed, although many number parsers would take it as
// 5.
TEST(XrvsimProcess, AnAddressIsRefusedSayingWhatIsWrongWithIt) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--listen", "127.0.0.1:99999"},
         "xrvsim: --listen: port 99999 is out of range (0..65535)\n"},
        {{"--dial", "127.0.0.1:0"}, "xrvsim: --dial: port 0 is out of range (1..65535)\n"},
        {{"--listen", "127.0.0.1:+5"}, "xrvsim: --listen takes HOST:PORT, not 127.0.0.1:+5\n"},
    };
    for (const auto& [args, message] : cases) {
        QProcess p;
        p.start(QStringLiteral(XRVSIM_PATH), args);
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        // The whole of standard error is compared, so an additional line would fail the test too.
        EXPECT_EQ(p.readAllStandardError().toStdString(), message);
    }
}

TEST(XrvsimProcess, BadOptionsAreRefusedAndHelpNamesEveryOption) {
    // Each entry is wrong in its own way: an unknown model, an unknown error code, an address of
    // one digit, a port out of range, a state file that does not exist and an unknown option.
    for (const QStringList& bad :
         {QStringList{"--model", "D"}, QStringList{"--error-at", "3=E7"},
          QStringList{"--rs485", "5"}, QStringList{"--listen", "127.0.0.1:99999"},
          QStringList{"--state", "/nonexistent/state.dat"}, QStringList{"--no-such-option"}}) {
        SimProcess sim(bad);
        sim.process().waitForFinished(3000);
        EXPECT_EQ(sim.process().exitCode(), 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(sim.ready());
    }
    SimProcess help({"--help"});
    help.process().waitForFinished(3000);
    // The wait for readiness may already have read part of the help text, so those lines are added
    // to the rest of the output.
    const QString text = QString::fromLocal8Bit(help.process().readAllStandardOutput()) +
                         help.readyLines().join('\n');
    // The blank after the name keeps a longer option from standing in for a shorter one:
    // "--split-gap" does not contain "--split ".
    for (const char* option : {"--model",
                               "--listen",
                               "--pty",
                               "--link",
                               "--tty",
                               "--rs485",
                               "--dial",
                               "--units",
                               "--state",
                               "--state-edition",
                               "--log",
                               "--silent-at",
                               "--silent-for",
                               "--error-at",
                               "--error-for",
                               "--state-reply-at",
                               "--state-reply-for",
                               "--hangup-at",
                               "--reply-at",
                               "--extra-at",
                               "--stray-before",
                               "--split",
                               "--split-gap",
                               "--coalesce",
                               "--coalesce-at",
                               "--delay",
                               "--baud",
                               "--sequence-unit"})
        EXPECT_TRUE(text.contains(QString(option) + ' ') || text.contains(QString(option) + " <"))
            << option;
}

}  // namespace
}  // namespace xrvsim::testing
