#pragma once

#include <string>
#include <string_view>

#include "engine/audio.h"

namespace vesk {

// The game's sounds and music by name, such as "button" or "city_bg".
class Sounds {
 public:
  explicit Sounds(Audio& audio) : audio_(audio) {}

  static std::string file(std::string_view name) {
    return "vesk/sound/" + std::string(name) + ".mp3";
  }

  SoundId play(std::string_view name, bool loop = false) {
    return audio_.playEffect(file(name), loop);
  }
  // In a loop. A piece that is already playing goes on where it is.
  void playMusic(std::string_view name) {
    if (audio_.music() != file(name)) audio_.playMusic(file(name));
  }

 private:
  Audio& audio_;
};

}  // namespace vesk
