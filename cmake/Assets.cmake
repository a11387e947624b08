# The target `assets` fills build/assets, where the game looks for it (../assets from bin/):
#   res/   pictures, sounds and the font, baked from art/ and sound/
#   src/   the rule tables, from data/
#   manifests/   the list of both, for the updater
set(VESK_BAKED_ASSETS "" CACHE PATH "Use the assets that another build has baked")
set(ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)

# The loudness meter, for the sound bakery and for the test of what it baked.
add_library(vesk_loudness STATIC tools/sound/loudness.cpp)
target_include_directories(vesk_loudness PUBLIC tools/sound)
add_executable(vesk-loudness tools/sound/loudness_main.cpp)
target_link_libraries(vesk-loudness PRIVATE vesk_loudness)

add_custom_target(assets ALL)
if(VESK_BAKED_ASSETS)
  file(CREATE_LINK ${VESK_BAKED_ASSETS} ${ASSETS_DIR} SYMBOLIC)
  return()
endif()

# Makes the given outputs of custom commands part of the shipped assets.
function(vesk_ship name)
  add_custom_target(assets_${name} DEPENDS ${ARGN})
  add_dependencies(assets assets_${name})
  set_property(GLOBAL APPEND PROPERTY VESK_SHIPPED assets_${name} ${ARGN})
endfunction()

function(vesk_copy from to)
  add_custom_command(OUTPUT ${to} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} DEPENDS ${from}
                     COMMENT "")
endfunction()

find_file(VESK_FONT wqy-microhei.ttc PATHS /usr/share/fonts PATH_SUFFIXES truetype/wqy REQUIRED)
vesk_copy(${VESK_FONT} ${ASSETS_DIR}/res/txzhjW1.ttf)
vesk_ship(font ${ASSETS_DIR}/res/txzhjW1.ttf)

file(GLOB_RECURSE tables CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} data/*.json)
foreach(table ${tables})
  vesk_copy(${PROJECT_SOURCE_DIR}/${table} ${ASSETS_DIR}/src/${table})
endforeach()
list(TRANSFORM tables PREPEND ${ASSETS_DIR}/src/)
vesk_ship(data ${tables})

include(cmake/Art.cmake OPTIONAL)
include(cmake/Sound.cmake OPTIONAL)
include(cmake/Manifest.cmake) # last
