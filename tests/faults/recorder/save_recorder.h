#pragma once

// What the save recorder, a library preloaded into the game, writes to its log:
//
//   loaded                 the game has read the save for the first time
//   commit 7               a transaction of the save is about to be committed; what the file
//   <table> <row>          will then hold follows, a row a line, as `SaveSql::contents` has it
//   end 7
//   done 7                 the commit has succeeded
//   dying                  the recorder kills the game, before one of the save's writes
//
// It is told by the environment what to watch and where to write.
namespace vesk::test::recorder {

inline constexpr const char* kSave = "VESK_RECORDED_SAVE";  // the save's absolute path
inline constexpr const char* kLog = "VESK_RECORDER_LOG";
// When set to N, SIGKILL comes just before the Nth write to the save or its journal.
inline constexpr const char* kDieAtWrite = "VESK_DIE_AT_WRITE";

}  // namespace vesk::test::recorder
