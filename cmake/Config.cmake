# The settings of a build, which fill Config (src/platform/config.cpp).
set(settings "#pragma once\n")
macro(vesk_setting name type default help)
  set(${name} "${default}" CACHE ${type} "${help}")
  if("${type}" STREQUAL BOOL)
    string(APPEND settings "#cmakedefine01 ${name}\n")
  elseif("${name}" MATCHES "_PORT$")
    string(APPEND settings "#define ${name} @${name}@\n")
  else()
    string(APPEND settings "#define ${name} \"@${name}@\"\n")
  endif()
endmacro()

vesk_setting(VESK_DEBUG BOOL OFF "The developer panel, the error list and the frame rate")
vesk_setting(VESK_SERVER_HOST STRING "" "The game servers' host; empty runs them inside the game")
vesk_setting(VESK_ACCOUNT_PORT STRING 9002 "The account server's port")
vesk_setting(VESK_LOGIC_PORT STRING 9004 "The logic server's port")

file(CONFIGURE OUTPUT generated/build_settings.h CONTENT "${settings}" ESCAPE_QUOTES @ONLY)
