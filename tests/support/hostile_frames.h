/*
 * Builds a table of named byte strings, each of them a message that a test can send to either end
 * of a connection and expect to be refused. Most entries pass through framed(), so that the flaw
 * lies in the body, while a few are raw bytes in which the framing itself is wrong.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/socket.h"

namespace vesk::test {

// What neither side may take, by name. Most are a sound ranking request with one flaw.
inline std::vector<std::pair<std::string, std::string>> hostileFrames() {
  using namespace std::string_literals;
  // The record is pasted in as text, unparsed, so it may itself be invalid JSON while the keys
  // around it stay correct.
  const auto withRecord = [](const std::string& record) {
    return framed(R"({"protocol":1,"sub":3,"record":)" + record + "}");
  };
  // The `s` suffix keeps the zero byte and the x behind it, where a C string would end. 4294967299
  // is 2^32 + 3, which a cut to 32 bits would turn into the valid 3. 9223372036854775808 is 2^63,
  // one more than a signed 64-bit number holds.
  return {
      {"no body", framed("")},
      {"one byte too long", framed(std::string(wire::kMaxBody + 1, ' ')).substr(0, 4)},
      {"four gigabytes", "\xff\xff\xff\xff"},
      {"another protocol altogether", "GET / HTTP/1.1\r\n\r\n"},
      {"no JSON", framed("hello")},
      {"no object", framed("[1,3,{}]")},
      {"cut short", framed(R"({"protocol":1,"sub":3,"record":{})")},
      {"more behind a zero byte", framed(R"({"protocol":1,"sub":3,"record":{}})" + "\0x"s)},
      {"no record", framed(R"({"protocol":1,"sub":3})")},
      {"a stray key", framed(R"({"protocol":1,"sub":3,"record":{},"x":1})")},
      {"a text for a number", framed(R"({"protocol":"1","sub":3,"record":{}})")},
      {"an id that wraps around", framed(R"({"protocol":1,"sub":4294967299,"record":{}})")},
      {"a list for a record", withRecord("[]")},
      {"a fraction", withRecord(R"({"a":1.5})")},
      {"a number beyond 63 bits", withRecord(R"({"a":9223372036854775808})")},
      {"null", withRecord(R"({"a":null})")},
      {"a truth value", withRecord(R"({"a":true})")},
      {"broken UTF-8", withRecord("{\"a\":\"\xc0\xaf\"}")},
      {"half a surrogate pair", withRecord(R"({"a":"\ud800"})")},
      {"a list in a list", withRecord(R"({"a":[{"b":[]}]})")},
      {"30,000 deep",
       withRecord(R"({"a":)" + std::string(30'000, '[') + std::string(30'000, ']') + "}")},
  };
}

}  // namespace vesk::test
