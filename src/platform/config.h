#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace vesk {

// Every screen is this wide; its height follows from the window's shape.
inline constexpr Size kDesignSize{640, 960};

enum class Platform { Windows, Linux, Android, IPhone, IPad, Other };
enum class Language { English, Chinese };

// A desktop has no channel SDK.
constexpr bool isDesktop(Platform platform) {
  return platform == Platform::Windows || platform == Platform::Linux;
}

struct ServerAddress {
  std::string host;  // empty: the game runs a server of its own
  std::uint16_t accountPort = 9002;
  std::uint16_t logicPort = 9004;
};

// As a person writes it, HOST:PORT, with an IPv6 host in brackets.
inline std::string hostAndPort(const std::string& host, int port) {
  const bool isV6 = host.find(':') != std::string::npos;
  return (isV6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// What a store channel has issued for this game.
struct ChannelKeys {
  std::string appKey;
  std::string appSecret;
  std::string privateKey;
  std::string loginEndpoint;  // where the channel SDK verifies a login
};

struct AppKeys {
  std::string key;
  std::string secret;
};

// Where shared posts point, and what the share SDK and the social platforms have issued.
struct ShareKeys {
  std::string ShareUrl;  // the landing page
  std::string pictureUrl;
  std::string redirectUri;
  std::string appKey;
  AppKeys facebook;
  AppKeys twitter;
  AppKeys weChat;
};

// The settings of a build.
struct Config {
  bool isDebug = false;
  ServerAddress server;
  ChannelKeys channel;
  ShareKeys share;

  // What the CMake cache said (cmake/Config.cmake).
  static Config built();
};

}  // namespace vesk
