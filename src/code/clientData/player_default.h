/*
 * Writes the details of a login through to two stores: the login key and the token go to protected
 * storage, the rest to the ordinary settings. It keeps no copy of its own.
 */
#pragma once

#include <string>

#include "code/server/messages.h"
#include "platform/protected_storage.h"
#include "platform/settings_store.h"

namespace vesk {

// What the device keeps of the last login. The credentials go to protected storage only.
class PlayerDefault {
 public:
  PlayerDefault(SettingsStore& settings, ProtectedStorage& secrets)
      : settings_(settings), secrets_(secrets) {}

  void set_PlayerDefault_LastLogin_Type(emLoginType type) {
    // Stored as a number, so reordering emLoginType would change the meaning of what devices have
    // already saved.
    settings_.set("last_login_type", std::int64_t{type});
  }
  void set_PlayerDefault_LastLogin_Key(const std::string& key) {
    secrets_.store("last_login_key", key);
  }
  void set_PlayerDefault_LastLogin_IsHNSDK(bool flag) { settings_.set("is_hnsdk_login", flag); }
  void set_PlayerDefault_LastLogin_HNSDK_UserCode(const std::string& code) {
    settings_.set("last_login_hnsdk_usercode", code);
  }
  void set_PlayerDefault_LastLogin_HNSDK_Token(const std::string& token) {
    secrets_.store("last_login_hnsdk_token", token);
  }

 private:
  // Both stores belong to the caller and must outlive this object.
  SettingsStore& settings_;
  ProtectedStorage& secrets_;
};

}  // namespace vesk
