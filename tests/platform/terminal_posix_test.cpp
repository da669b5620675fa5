/*
 * Checks isTerminal() on streams made from raw descriptors, one on a pseudo-terminal and one on a
 * pipe.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/terminal.h"
#include "pty_pair.h"

namespace {

using xrv::platform::isTerminal;

TEST(Terminal, APseudoTerminalIsOne) {
    PtyPair pty;
    ASSERT_GE(pty.slave, 0);
    // Duplicated because fclose closes the stream's descriptor, while PtyPair closes its own
    // slave.
    std::FILE* stream = ::fdopen(::dup(pty.slave), "w");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(isTerminal(stream));
    std::fclose(stream);
}

TEST(Terminal, APipeIsNone) {
    int fds[2] = {-1, -1};
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE* stream = ::fdopen(fds[1], "w");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(isTerminal(stream));
    // This also closes fds[1], so just the read end is left to close.
    std::fclose(stream);
    ::close(fds[0]);
}

}  // namespace
