# Bakes sound/effects/NAME.sound and sound/music/NAME.sound to res/vesk/sound/NAME.mp3.
find_program(FLUIDSYNTH fluidsynth REQUIRED)
find_program(SOX sox REQUIRED)
find_program(LAME lame REQUIRED)
find_file(VESK_SOUND_BANK TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED)

block()
  set(tools ${PROJECT_SOURCE_DIR}/tools/sound)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sound/*/*.sound)
  foreach(source ${sources})
    cmake_path(GET source STEM name)
    set(mp3 ${ASSETS_DIR}/res/vesk/sound/${name}.mp3)
    add_custom_command(
      OUTPUT ${mp3}
      COMMAND ${PYTHON} -B ${tools}/bake.py ${source} ${mp3} ${VESK_SOUND_BANK}
              $<TARGET_FILE:vesk-loudness>
      DEPENDS ${source} vesk-loudness ${tools}/bake.py ${tools}/audio.py ${tools}/score.py ${tools}/source.py
      COMMENT "Baking the sound ${name}")
    list(APPEND baked ${mp3})
  endforeach()
  vesk_ship(sound ${baked})
endblock()
