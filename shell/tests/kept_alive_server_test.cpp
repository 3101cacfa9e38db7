// The connection stream under the HTTP library: what it keeps back and when it lets go.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "kept_alive_server.h"

namespace {

// A socket pair that keeps each send a message of its own, so the reader sees how many sends
// an answer took.
struct MessagePair {
  int ends[2] = {-1, -1};
  MessagePair() {
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    // Large enough that a block of the stream fits one message.
    const int size = 1024 * 1024;
    for (int fd : ends) ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  }
  ~MessagePair() {
    for (int fd : ends) ::close(fd);
  }
  // The next message waiting at the peer's end, or "" when there is none.
  std::string nextMessage() const {
    std::string message(2 * 1024 * 1024, '\0');
    const ssize_t n = ::recv(ends[1], message.data(), message.size(), MSG_DONTWAIT);
    message.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return message;
  }
};

TEST(ConnectionStream, AnAnswerLeavesInOneSendAndALargeBodyWithoutWaitingForTheEnd) {
  MessagePair pair;
  coffrely::shell::ConnectionStream stream(pair.ends[0], std::chrono::milliseconds(100));

  ASSERT_EQ(stream.write("HTTP/1.1 200 OK\r\n\r\n", 19), 19);
  ASSERT_EQ(stream.write("{}", 2), 2);
  EXPECT_EQ(pair.nextMessage(), "") << "nothing leaves before the answer is whole";
  ASSERT_TRUE(stream.flush());
  EXPECT_EQ(pair.nextMessage(), "HTTP/1.1 200 OK\r\n\r\n{}");
  EXPECT_EQ(pair.nextMessage(), "");

  // A body past the block size: the headers kept so far go first, then the body as it is.
  const std::string body(200 * 1024, 'b');
  ASSERT_EQ(stream.write("head", 4), 4);
  ASSERT_EQ(stream.write(body.data(), body.size()), static_cast<ssize_t>(body.size()));
  EXPECT_EQ(pair.nextMessage(), "head");
  EXPECT_EQ(pair.nextMessage(), body);
  ASSERT_TRUE(stream.flush());
  EXPECT_EQ(pair.nextMessage(), "");
}

TEST(ConnectionStream, ReadsInBlocksAndReportsAClosedPeer) {
  MessagePair pair;
  coffrely::shell::ConnectionStream stream(pair.ends[0], std::chrono::milliseconds(100));
  ASSERT_EQ(::send(pair.ends[1], "GET / HTTP/1.1\r\n", 16, 0), 16);
  char line[8];
  ASSERT_EQ(stream.read(line, 4), 4);
  EXPECT_EQ(std::string(line, 4), "GET ");
  EXPECT_TRUE(stream.is_readable()) << "the rest of the message is held";
  ASSERT_EQ(stream.read(line, sizeof line), 8);
  EXPECT_EQ(std::string(line, 8), "/ HTTP/1");
  ASSERT_EQ(stream.read(line, sizeof line), 4);
  // Nothing more within the read timeout, then the peer goes.
  EXPECT_EQ(stream.read(line, sizeof line), -1);
  ::shutdown(pair.ends[1], SHUT_WR);
  EXPECT_EQ(stream.read(line, sizeof line), 0);
}

}  // namespace
