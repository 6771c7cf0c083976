# Runs the include check on a clean tree and on that tree with one bad file added per case.
#   cmake -DCHECKER=<CheckIncludes.cmake> -DWORK_DIR=<scratch folder> -P include_check_cases.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# A tree that follows the arrow, with relative, library and system includes.
function(write_clean_tree dir)
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/engine/Object.h" "#pragma once\n#include <vector>\n#include <glm/glm.hpp>\n")
  file(WRITE "${dir}/engine/ui/Canvas.cpp" "#include \"Canvas.h\"\n#include \"../Object.h\"\n#include \"engine/Object.h\"\n")
  file(WRITE "${dir}/engine/ui/Canvas.h" "#pragma once\n")
  file(WRITE "${dir}/platform/publisher/Config.h" "#pragma once\n#include \"engine/Object.h\"\n#include <nlohmann/json.hpp>\n")
  file(WRITE "${dir}/frame/GameManager.cpp" "#include \"frame/GameManager.h\"\n#include \"runner/Pool.h\"\n#include \"ads/AdManager.h\"\n#include \"platform/publisher/Config.h\"\n")
  file(WRITE "${dir}/frame/GameManager.h" "#pragma once\n")
  file(WRITE "${dir}/runner/Pool.h" "#pragma once\n#include \"frame/GameManager.h\"\n")
  file(WRITE "${dir}/ads/AdManager.h" "#pragma once\n#include \"metagame/Day.h\"\n")
  file(WRITE "${dir}/metagame/Day.h" "#pragma once\n")
  file(WRITE "${dir}/scenes/Start.cpp" "#include \"frame/GameManager.h\"\n#include \"engine/Object.h\"\n")
  file(WRITE "${dir}/frontend/Window.cpp" "#include <SDL2/SDL.h>\n#include \"engine/ui/Canvas.h\"\n")
  file(WRITE "${dir}/app/main.cpp" "#include \"frontend/Window.h\"\n#include \"scenes/Start.h\"\n#include <SDL2/SDL.h>\n")
endfunction()

function(run_check dir out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(dir "${WORK_DIR}/clean")
write_clean_tree("${dir}")
run_check("${dir}" rc text)
if(NOT rc EQUAL 0)
  message("FAIL clean tree: the check failed\n${text}")
  math(EXPR failures "${failures} + 1")
endif()

# name | file in the tree | its text | what the report must name
set(cases
  "engine includes platform|engine/Scene.cpp|#include \"engine/Object.h\"\n#include \"platform/publisher/Config.h\"\n|engine/Scene.cpp:2: #include \"platform/publisher/Config.h\""
  "engine includes game code|engine/ui/Layout.h|#pragma once\n\n  #  include \"frame/GameManager.h\"\n|engine/ui/Layout.h:3: #include \"frame/GameManager.h\""
  "engine escapes through a relative path|engine/ui/Text.cpp|#include \"../../platform/publisher/Config.h\"\n|engine/ui/Text.cpp:1: #include \"../../platform/publisher/Config.h\""
  "platform includes game code|platform/publisher/Ads.cpp|#include <vector>\n#include <ads/AdManager.h>\n|platform/publisher/Ads.cpp:2: #include <ads/AdManager.h>"
  "game includes frontend|runner/Player.cpp|#include \"runner/Pool.h\"\n#include \"frontend/Window.h\"\n|runner/Player.cpp:2: #include \"frontend/Window.h\""
  "game includes SDL|ads/platform/Bridge.cpp|#include <SDL2/SDL.h>\n|ads/platform/Bridge.cpp:1: #include <SDL2/SDL.h>"
  "game includes bare SDL|metagame/Afk.cpp|#include \"SDL_timer.h\"\n|metagame/Afk.cpp:1: #include \"SDL_timer.h\""
  "game includes scenes|frame/Kontrol.cpp|#include \"scenes/Start.h\"\n|frame/Kontrol.cpp:1: #include \"scenes/Start.h\""
  "scenes include frontend|scenes/Base.cpp|#include \"frame/GameManager.h\"\n#include \"frontend/Window.h\"\n|scenes/Base.cpp:2: #include \"frontend/Window.h\""
  "frontend includes game code|frontend/Hud.cpp|#include \"weapons/Weapon.h\"\n|frontend/Hud.cpp:1: #include \"weapons/Weapon.h\""
)

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 body)
  list(GET parts 3 expected)
  string(REPLACE "\\n" "\n" body "${body}")
  write_clean_tree("${dir}")
  file(WRITE "${dir}/${file}" "${body}")
  run_check("${dir}" rc text)
  if(rc EQUAL 0)
    message("FAIL ${name}: the check passed")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${text}" "${expected}" at)
    string(FIND "${text}" "include(s) against" summary)
    if(at LESS 0 OR summary LESS 0)
      message("FAIL ${name}: the report does not name ${expected}\n${text}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${dir}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include check case(s) failed")
endif()
message("every include check case passed")
