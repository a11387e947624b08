/*
 * Puts together the share settings for five platforms from words and keys, and pays the daily
 * share reward.
 */
#include "vesk/city/share_model.h"

#include "platform/config.h"
#include "vesk/edit/words.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

ShareConfig shareConfig(const Words& words, const ShareKeys& keys) {
  // Covers the platforms that take a plain key and secret; 22 and 23 share one pair.
  const auto application = [](int code, const AppKeys& app) {
    return SharePlatform{code, {{"app_key", app.key}, {"app_secret", app.secret}}};
  };
  const SharePlatform twitter{11,
                              {{"consumer_key", keys.twitter.key},
                               {"consumer_secret", keys.twitter.secret},
                               {"redirect_uri", keys.redirectUri}}};
  const SharePlatform googlePlus{14};
  return {
      .title = words.GameName,
      .text = words.ShareDesc + keys.ShareUrl,
      .image = keys.pictureUrl,
      .url = keys.ShareUrl,
      .app_key = keys.appKey,
      .conf = {application(10, keys.facebook), twitter, application(22, keys.weChat),
               application(23, keys.weChat), googlePlus},
  };
}

bool takeShareReward(PlayerData& playerData) {
  std::optional<UnixTime>& last = playerData.player.shareTime;
  // An empty time means no share has been paid yet, so the reward is due.
  if (last && isSameLocalDay(*last, playerData.now())) return false;
  SaveAction action(playerData);
  playerData.addItem("diamond", kShareReward, "分享");
  // Writes through the reference into the player, so it has to come before sqliteUpdatePlayer.
  last = playerData.now();
  playerData.sqliteUpdatePlayer();
  return true;
}

}  // namespace vesk
