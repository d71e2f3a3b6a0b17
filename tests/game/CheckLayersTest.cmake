# The folder-order check (game/CheckLayers.cmake) on small game trees, one per case: each tree is
# written under WORK, checked, and the outcome compared with the case's expectation.
#   cmake -DCHECKER=<game/CheckLayers.cmake> -DWORK=<scratch dir> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# check(name layers expected files…): `layers` is the declaration ("folder: deps" lines joined by
# "|"), `expected` is "ok" or a regular expression the refusal must match, and each file is
# "path=include;include…" (includes of game files by their path from the root).
function(check name layers expected)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  string(REPLACE "|" "\n" declaration "${layers}")
  file(WRITE "${root}/layers.txt" "${declaration}\n")
  foreach(spec ${ARGN})
    string(REPLACE "=" ";" parts "${spec}")
    list(POP_FRONT parts path)
    set(includes ${parts})
    set(text "")
    foreach(inc ${includes})
      string(APPEND text "#include \"${inc}\"\n")
    endforeach()
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_ROOT=${root}" "-DLAYERS=${root}/layers.txt" -P "${CHECKER}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}") # the message is wrapped at any width
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n${name}: refused a tree in order:\n${out}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(failures "${failures}\n${name}: accepted, expected a refusal matching \"${expected}\"" PARENT_SCOPE)
  elseif(NOT out MATCHES "${expected}")
    set(failures "${failures}\n${name}: refused, but the message does not match \"${expected}\":\n${out}" PARENT_SCOPE)
  endif()
endfunction()

set(order "save: |core: save|player: core|mechanisms: player|enemies: player|ui: mechanisms enemies")

# Own folder, a folder below, one reached through another, and the top of the game above all.
check(in_order "${order}" ok
      "game/save/Data.h=engine/core/Log.h"
      "game/core/Scenes.h=game/core/Singleton.h;game/save/Data.h"
      "game/core/Singleton.h="
      "game/ui/Hud.h=game/save/Data.h;game/player/Input.h"
      "game/player/Input.h=game/core/Scenes.h"
      "game/Game.cpp=game/ui/Hud.h")
check(lower_includes_higher "${order}"
      "game/save/Data.h includes game/core/Scenes.h: game folder save may not include game folder core \\(save builds on: no other game folder\\)"
      "game/save/Data.h=game/core/Scenes.h" "game/core/Scenes.h=")
check(sibling_includes_sibling "${order}"
      "game/enemies/Snake.h includes game/mechanisms/Switch.h: game folder enemies may not include game folder mechanisms \\(enemies builds on: player, core, save\\)"
      "game/enemies/Snake.h=game/mechanisms/Switch.h" "game/mechanisms/Switch.h=")
check(folder_includes_top "${order}" "game/ui/Hud.h includes game/Game.h: game folder ui may not include the top"
      "game/ui/Hud.h=game/Game.h" "game/Game.h=")
check(relative_include "${order}" "game/core/Scenes.cpp includes \"../ui/Hud.h\": include game files by their path"
      "game/core/Scenes.cpp=../ui/Hud.h" "game/ui/Hud.h=")
check(undeclared_folder "${order}" "game/shop/Till.h: game/shop is not a declared game folder"
      "game/shop/Till.h=")
check(cycle "save: core|core: player|player: save" "the game's folders form a cycle: save -> core -> player -> save"
      "game/save/Data.h=")
check(unknown_dependency "save: |core: saves" "game folder core declares \"saves\", which is no game folder"
      "game/core/Scenes.h=")

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The folder-order check went wrong:${failures}")
endif()
