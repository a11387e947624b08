#pragma once

// The numbers that the game and its servers agree on; docs/server.md has the records.
namespace vesk {

inline constexpr char GAME_VERSION[] = "1";

inline constexpr char Def_Player_UniqueCode[] = "uniquecode";
inline constexpr char Def_Player_AccountType[] = "accounttype";

// The protocol number, which names the server.
enum emLogic : int { emLogic_AccountServer, emLogic_LoginLS };

// A guest uses neither registration nor passwords.
enum AccountMessage : int {
  C_AS_REG_NORMAL_X,
  AS_C_REG_NORMAL_X,
  C_AS_LOGIN_X,
  AS_C_LOGIN_X,
  C_AS_CHANGE_PSW_CHECK_X,
  AS_C_CHANGE_PSW_CHECK_X,
  C_AS_CHANGE_PSW_X,
  AS_C_CHANGE_PSW_X,
  AS_C_SERVER_STOP_X,
};

enum LogicMessage : int {
  C_LS_LOGIN_LS_X,
  LS_C_LOGIN_LS_X,
  C_LS_UPDATE_INFO_X,
  C_LS_GET_RANK_X,
  LS_C_GET_RANK_X,
  C_LS_RANK_PLAYER_X,
  LS_C_RANK_PLAYER_X,
  C_LS_WIN_X,
  C_LS_FAILD_X,
  LS_C_SET_RANK_X,
};

enum emLoginType : int { emLoginType_Normal, emLoginType_Key, emLoginType_UniqueCode };

enum emAccountType : int {
  emAccountType_Begin,
  emAccountType_Normal,
  emAccountType_Fast,  // bound to a device id
  emAccountType_X,     // of an outside account service
  emAccountType_End,
};

// The `code` of AS_C_LOGIN.
enum emLogin : int {
  emLogin_Success,
  emLogin_NoAccount,
  emLogin_NoUniqueCode,
  emLogin_PswError,
  emLogin_KeyError,
  emLogin_Forbid,
  emLogin_Reg_Max,
  emLogin_Wait,
};

// The `code` of LS_C_LOGIN_LS.
enum emLoginLS : int {
  emLoginLS_Success,
  emLoginLS_Version,
  emLoginLS_AccountName,  // the account has no nickname yet
};

}  // namespace vesk
