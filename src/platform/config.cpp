/*
 * Fills a Config from macros, so its settings are fixed when the program is compiled.
 */
#include "platform/config.h"

#include <build_settings.h>

namespace vesk {

// The inner braces go by position: their order must follow the fields of ServerAddress,
// ChannelKeys and ShareKeys.
Config Config::built() {
  return {
      .isDebug = VESK_DEBUG,
      .server = {VESK_SERVER_HOST, VESK_ACCOUNT_PORT, VESK_LOGIC_PORT},
      .channel = {VESK_CHANNEL_APP_KEY, VESK_CHANNEL_APP_SECRET, VESK_CHANNEL_PRIVATE_KEY,
                  VESK_CHANNEL_LOGIN_ENDPOINT},
      .share = {VESK_SHARE_URL,
                VESK_SHARE_PICTURE_URL,
                VESK_SHARE_REDIRECT_URI,
                VESK_SHARE_APP_KEY,
                {VESK_FACEBOOK_KEY, VESK_FACEBOOK_SECRET},
                {VESK_TWITTER_KEY, VESK_TWITTER_SECRET},
                {VESK_WECHAT_KEY, VESK_WECHAT_SECRET}},
  };
}

}  // namespace vesk
