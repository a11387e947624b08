/*
 * Feeds command lines to parseOptions and checks what comes back: either the Options to run with,
 * or an exit code when the program should stop. Help gives 0 and writes to standard output, while
 * a wrong value gives another code and an explanation on standard error. parse() gathers the
 * result and both outputs, so each test can look at all three.
 */
#include <gmock/gmock.h>

#include "vesk/vesk/options.h"

namespace vesk {
namespace {

using testing::HasSubstr;

struct Parsed {
  // Holds Options if the game should run, or the exit code if it should not.
  std::variant<Options, int> options;
  std::string out, err;
};

Parsed parse(std::vector<const char*> arguments) {
  // The first argument is the program's own name, as main() receives it. The list is taken by
  // value, so the caller's stays unchanged.
  arguments.insert(arguments.begin(), "vesk");
  // GoogleTest allows one capture of each stream at a time, so both must be fetched again before
  // the next parse() starts.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto options = parseOptions(static_cast<int>(arguments.size()), arguments.data());
  std::string out = testing::internal::GetCapturedStdout();
  return {std::move(options), std::move(out), testing::internal::GetCapturedStderr()};
}

TEST(Options, TakesAServerByNameOrByAddress) {
  // Without ports, 9002 and 9004 apply. Brackets are taken off an IPv6 host but its zone, such as
  // %eth0, stays. A leading zero does not make a port octal: 065535 is 65535.
  const struct {
    const char* written;
    std::string host;
    int accountPort, logicPort;
  } cases[] = {
      {"example.org", "example.org", 9002, 9004},
      {"example.org:7002:7004", "example.org", 7002, 7004},
      {"127.0.0.1:7002:7004", "127.0.0.1", 7002, 7004},
      {"[::1]", "::1", 9002, 9004},
      {"[::1]:7002:7004", "::1", 7002, 7004},
      {"example.org:1:065535", "example.org", 1, 65535},
      {"[fe80::1%eth0]:7002:7004", "fe80::1%eth0", 7002, 7004},
  };
  for (const auto& [written, host, accountPort, logicPort] : cases) {
    const Parsed parsed = parse({"--server", written});
    // Stops here with the parser's message, where std::get would only throw.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed.options)) << written << parsed.err;
    const ServerAddress& server = std::get<Options>(parsed.options).config.server;
    EXPECT_EQ(server.host, host) << written;
    EXPECT_EQ(server.accountPort, accountPort) << written;
    EXPECT_EQ(server.logicPort, logicPort) << written;
  }
}

TEST(Options, SaysWhatAWrongValueShouldBe) {
  // The explanation need only occur in the output. A server of the wrong shape, such as one with a
  // single port, gets the general form, while a bad port in a good shape is quoted as written,
  // including its sign or space. Sizes must match to the last character, so 640x960x fails.
  const struct {
    std::vector<const char*> arguments;
    const char* explanation;
  } cases[] = {
      {{"--window", "50x50"},
       "--window: expected WxH, each side from 100 to 8192, such as 640x960"},
      {{"--window", "640x9000"}, "each side from 100 to 8192"},
      {{"--window", "640"}, "each side from 100 to 8192"},
      {{"--window", "+640x 960"}, "each side from 100 to 8192"},
      {{"--window", "640x960x"}, "each side from 100 to 8192"},
      {{"--data-dir", ""}, "--data-dir: expected a folder"},
      {{"--lang", "fr"}, "--lang: fr not in {en,zh}"},
      {{"--server", "::1"},
       "--server: expected HOST or HOST:ACCOUNT_PORT:LOGIC_PORT, with an IPv6 "
       "address in brackets, such as [::1]:9002:9004"},
      {{"--server", "[::1"}, "[::1]:9002:9004"},
      {{"--server", "[::1]9002"}, "[::1]:9002:9004"},
      {{"--server", "[]:7002:7004"}, "[::1]:9002:9004"},
      {{"--server", "example.org:7002"}, "[::1]:9002:9004"},
      {{"--server", "example.org:7002:7004:"}, "[::1]:9002:9004"},
      {{"--server", "example.org:7002:99999"},
       "--server: a port is a whole number from 1 to 65535, not \"99999\""},
      {{"--server", "example.org:0:5"}, "from 1 to 65535, not \"0\""},
      {{"--server", "[::1]:0x10:9004"}, "from 1 to 65535, not \"0x10\""},
      {{"--server", "example.org:9002:+9004"}, "from 1 to 65535, not \"+9004\""},
      {{"--server", "example.org: 9002:9004"}, "from 1 to 65535, not \" 9002\""},
      {{"--server", ":7002:7004"}, "[::1]:9002:9004"},
  };
  for (const auto& [arguments, explanation] : cases) {
    const Parsed parsed = parse(arguments);
    // Here arguments[1] is the value after the option, since the program name was added only to
    // parse()'s copy.
    ASSERT_TRUE(std::holds_alternative<int>(parsed.options)) << arguments[1];
    EXPECT_NE(std::get<int>(parsed.options), 0) << arguments[1];
    EXPECT_THAT(parsed.err, HasSubstr(explanation)) << arguments[1];
  }
}

TEST(Options, HelpShowsHowToWriteAnIpv6Server) {
  const Parsed parsed = parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<int>(parsed.options));
  // Asking for help is no error, so the code is 0, yet the game still does not start.
  EXPECT_EQ(std::get<int>(parsed.options), 0);
  EXPECT_THAT(parsed.out, HasSubstr("[::1]:9002:9004"));
}

}  // namespace
}  // namespace vesk
