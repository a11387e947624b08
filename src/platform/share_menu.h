#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A social platform, by the share SDK's code, with the credentials that it asks for.
struct SharePlatform {
  int PlatType = 0;
  std::map<std::string, std::string> credentials;
};

struct ShareConfig {
  std::string title;
  std::string text;
  std::string image;  // a web address
  std::string url;
  std::string app_key;
  std::vector<SharePlatform> conf;
};

// Any other code is a failure.
inline constexpr std::string_view kShareDone = "83";
inline constexpr std::string_view kShareCancelled = "67";

class ShareMenu {
 public:
  using Result = std::function<void(std::string_view code)>;

  virtual ~ShareMenu() = default;
  // The result comes later, once, on the main thread.
  virtual void showShareMenu(const ShareConfig& config, Result shareCallBack) = 0;
};

}  // namespace vesk
