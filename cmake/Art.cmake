# Bakes art/ into res/vesk/pic (docs/art.md). The tool remembers each frame that it has rendered, so
# one command for the whole folder still does only the work that a change calls for.
pkg_check_modules(BAKE REQUIRED IMPORTED_TARGET librsvg-2.0 cairo libpng)
file(GLOB bake_sources CONFIGURE_DEPENDS tools/bake/*.cpp)
add_executable(vesk-bake ${bake_sources})
target_link_libraries(vesk-bake PRIVATE PkgConfig::BAKE pugixml::pugixml fmt::fmt Threads::Threads)

set(art ${PROJECT_SOURCE_DIR}/art)
set(pic ${ASSETS_DIR}/res/vesk/pic)
# A large sheet is cut into pages that load side by side, unless it is drawn in few batches only
# when whole: the map, the battle and the talent tree.
set(sheets launcher city city1 map:whole monster monster1 monster2:whole monster3 bg xingtu:whole)

# The list is an input too, so that deleting a source bakes again.
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${art}/*.svg)
file(CONFIGURE OUTPUT art-sources.txt CONTENT "${drawings}")
list(TRANSFORM sheets REPLACE "([^:]+).*" "${pic}/\\1.plist" OUTPUT_VARIABLE baked)
add_custom_command(
  OUTPUT ${baked}
  COMMAND vesk-bake ${art} ${PROJECT_BINARY_DIR}/art-cache sheets ${pic} ${sheets}
  DEPENDS vesk-bake ${drawings} ${art}/shared/palette.txt ${PROJECT_BINARY_DIR}/art-sources.txt
  COMMENT "Baking pictures")

file(GLOB particles CONFIGURE_DEPENDS RELATIVE ${art} ${art}/particle/*.plist)
foreach(particle ${particles})
  vesk_copy(${art}/${particle} ${pic}/${particle})
  list(APPEND baked ${pic}/${particle})
endforeach()
vesk_ship(art ${baked})
