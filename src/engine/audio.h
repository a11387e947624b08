#pragma once

#include <array>
#include <future>
#include <map>

#include "engine/backend.h"

namespace vesk {

class Log;
class SearchPaths;

// Names one playing of an effect; it means nothing once that has ended.
enum class SoundId : std::uint64_t { None };

// Effects, held in memory, and one piece of music, streamed. A missing file is logged as an error.
class Audio {
 public:
  Audio(Speaker& speaker, const SearchPaths& paths, const Log& log)
      : speaker_(speaker), paths_(paths), log_(log) {}
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  ~Audio();

  // Decodes them side by side, while the game goes on; the first to be played waits for them.
  void preloadEffects(const std::vector<std::string>& files);
  SoundId playEffect(const std::string& file, bool loop = false);
  void pauseEffect(SoundId id);
  void resumeEffect(SoundId id);
  void stopEffect(SoundId id);
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);  // 0 to 1

  void preloadMusic(const std::string& file);  // only makes sure that it is there
  void playMusic(const std::string& file, bool loop = true);
  void stopMusic();
  const std::string& music() const { return music_; }  // the file that is playing, or ""
  float musicVolume() const { return musicVolume_; }
  void setMusicVolume(float volume);

 private:
  struct Voice {
    SoundId id = SoundId::None;
    bool loops = false;
  };

  using Clips = std::map<std::string, std::unique_ptr<Speaker::Clip>>;

  void settle();
  std::optional<int> voiceOf(SoundId id) const;
  int freeVoice() const;

  Speaker& speaker_;
  const SearchPaths& paths_;
  const Log& log_;
  Clips clips_;
  std::future<std::vector<Clips::iterator>> decoding_;  // while it runs, clips_ is its
  std::array<Voice, Speaker::kVoices> voices_;
  std::uint64_t played_ = 0;
  std::string music_;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
};

}  // namespace vesk
