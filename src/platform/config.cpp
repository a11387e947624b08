#include "platform/config.h"

#include <build_settings.h>

namespace vesk {

Config Config::built() {
  return {
      .isDebug = VESK_DEBUG,
      .server = {VESK_SERVER_HOST, VESK_ACCOUNT_PORT, VESK_LOGIC_PORT},
  };
}

}  // namespace vesk
