/*
 * Tests a TCP connection against a listening socket in the same process. The callbacks do little
 * more than append a name to `events`, and nothing is expected to arrive until `await` polls, so
 * the tests drive the connection by hand. `open` pairs the two ends: it connects, waits for the
 * event and returns the accepted peer.
 */
#include "platform/connection.h"

#include <gmock/gmock.h>

#include <thread>

#include "support/hostile_frames.h"

namespace vesk::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct ConnectionTest : testing::Test {
  ConnectionTest() {
    connection->setListener({[this] { events.push_back("connected"); },
                             [this] { events.push_back("failed"); },
                             [this] { events.push_back("closed"); },
                             [this](const Message& message) {
                               events.push_back("received");
                               last = message;
                             }});
  }

  // Hands over the events so far and leaves `events` empty, so each call sees only what is new. A
  // short limit with a count that should not be reached checks that nothing more comes.
  std::vector<std::string> await(std::size_t count, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (events.size() < count && std::chrono::steady_clock::now() < end) {
      connection->poll();
      std::this_thread::sleep_for(1ms);
    }
    return std::exchange(events, {});
  }

  Socket open(const std::string& host = "127.0.0.1") {
    connection->connect(host, server.port());
    EXPECT_THAT(await(1), ElementsAre("connected"));
    return server.accept();
  }

  Socket server = Socket::listen();
  std::unique_ptr<Connection> connection = makeTcpConnection();
  std::vector<std::string> events;
  Message last;
};

TEST(Wire, AFrameIsItsLengthAndThenJson) {
  const std::string body = R"({"protocol":1,"record":{"key":"钥","rank":-7},"sub":0})";
  EXPECT_EQ(wire::encode({1, 0, {{"key", "钥"}, {"rank", -7}}}), framed(body));
  // The text alone fills the largest body, so with the JSON around it the message is too long and
  // `encode` yields no value.
  EXPECT_FALSE(wire::encode({1, 2, {{"value", std::string(wire::kMaxBody, 'x')}}}));
}

TEST_F(ConnectionTest, CarriesMessagesBothWaysHoweverTheBytesAreCut) {
  Socket peer = open("localhost");
  const Message ranking{1, 4, {{"ranks", Record::List{{{"rank", 1}, {"nickname", "艾达"}}}}}};
  connection->send({1, 3, {}});
  connection->send(ranking);
  // No event is awaited here; the polling gives the connection its turns to write.
  await(1, 10ms);
  EXPECT_EQ(peer.receive(), (Message{1, 3, {}}));
  EXPECT_EQ(peer.receive(), ranking);

  const std::string frame = *wire::encode(ranking);
  peer.write(frame.substr(0, 2));
  EXPECT_THAT(await(1, 10ms), ElementsAre());
  // The rest of the first frame is joined to a whole second one, so frames and writes do not line
  // up.
  peer.write(frame.substr(2) + frame);
  EXPECT_THAT(await(2), ElementsAre("received", "received"));
  EXPECT_EQ(last, ranking);
}

TEST_F(ConnectionTest, ReportsEachEndOnceAndOnlyFromPoll) {
  open();  // and the peer hangs up
  EXPECT_THAT(await(1), ElementsAre("closed"));

  Socket closed = open();
  connection->close();
  EXPECT_THAT(events, ElementsAre());
  // Asking for two events keeps it polling for the full 20 ms, in which a second "closed" would
  // show.
  EXPECT_THAT(await(2, 20ms), ElementsAre("closed"));
  EXPECT_TRUE(closed.isHungUp());

  Socket replaced = open();
  replaced.send({1, 9, {}});
  // `open` expects "connected" alone, so neither the old connection's waiting message nor its end
  // may be reported.
  Socket dropped = open();
  connection->drop();
  EXPECT_THAT(await(1, 20ms), ElementsAre());
  EXPECT_TRUE(replaced.isHungUp() && dropped.isHungUp());

  // The listening socket is a temporary and gone after this statement, which leaves a port where
  // nobody listens.
  const auto nobody = Socket::listen().port();
  connection->connect("127.0.0.1", nobody);
  EXPECT_THAT(await(1), ElementsAre("failed"));
}

TEST_F(ConnectionTest, GivesUpOnAServerThatNeverAccepts) {
  // These fill the listener's queue, so that the next attempt gets no answer.
  const Socket first = Socket::connect(server.port()), second = Socket::connect(server.port());
  connection = makeTcpConnection(30ms);
  // The new connection needs its own listener; the callbacks not named here stay empty.
  connection->setListener({.failed = [this] { events.push_back("failed"); }});
  connection->connect("127.0.0.1", server.port());
  EXPECT_THAT(await(1), ElementsAre("failed"));
}

TEST_F(ConnectionTest, HangsUpOnAHostileServer) {
  for (const auto& [name, bytes] : hostileFrames()) {
    Socket peer = open();
    peer.write(bytes);
    EXPECT_THAT(await(1), ElementsAre("closed")) << name;
  }
}

}  // namespace
}  // namespace vesk::test
