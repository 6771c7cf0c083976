# Fails when a source folder includes against the arrow
#   app -> frontend, scenes -> game -> platform -> engine
# (the game being frame/ weapons/ runner/ ads/ rewards/ metagame/). Every target includes from the
# source root, so the compiler alone would accept any include.
#   cmake -DSOURCE_DIR=<root> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "include check: SOURCE_DIR must name the source root")
endif()
file(REAL_PATH "${SOURCE_DIR}" root)

set(game_folders frame weapons runner ads rewards metagame)
# Top-level folders of the project; an include starting with any other name is a library's.
set(project_folders engine platform ${game_folders} scenes frontend app tools tests bench)

# What each folder may include of the project, and whether it may include SDL.
set(allowed_engine engine)
set(allowed_platform platform engine)
set(allowed_game ${game_folders} platform engine)
set(allowed_scenes scenes ${game_folders} platform engine)
set(allowed_frontend frontend engine)
set(allowed_app app frontend scenes ${game_folders} platform engine)
set(allowed_tools tools ${game_folders} platform engine)
set(sdl_folders frontend app)

set(checked engine platform ${game_folders} scenes frontend app tools)
set(violations 0)

foreach(folder IN LISTS checked)
  if(NOT IS_DIRECTORY "${root}/${folder}")
    continue()
  endif()
  if(folder IN_LIST game_folders)
    set(layer game)
  else()
    set(layer ${folder})
  endif()
  set(allowed ${allowed_${layer}})
  if(folder IN_LIST sdl_folders)
    set(sdl_ok TRUE)
  else()
    set(sdl_ok FALSE)
  endif()

  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.inl"
       "${root}/${folder}/*.cpp" "${root}/${folder}/*.cc")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    if(NOT lines)
      continue()
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    file(RELATIVE_PATH shown "${root}" "${file}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]" found "${line}")
      if(NOT found)
        continue()  # the tail of a line split at a ';'
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(path "${CMAKE_MATCH_2}")

      # A quoted include is looked up next to the including file first, as the compiler does, so
      # "../platform/x.h" counts as platform code.
      set(target "")
      if(quote STREQUAL "\"" AND EXISTS "${dir}/${path}")
        file(REAL_PATH "${dir}/${path}" resolved)
        file(RELATIVE_PATH target "${root}" "${resolved}")
        if(target MATCHES "^\\.\\./")
          set(target "")  # outside the source tree: a library's
        endif()
      else()
        set(target "${path}")
      endif()

      set(reason "")
      if(target MATCHES "^([^/]+)/")
        set(top "${CMAKE_MATCH_1}")
        if(top IN_LIST project_folders AND NOT top IN_LIST allowed)
          list(JOIN allowed ", " allowed_text)
          set(reason "${folder}/ may include only ${allowed_text}")
        endif()
      endif()
      if(NOT sdl_ok AND path MATCHES "^(SDL2?/|SDL[A-Za-z0-9_]*\\.h$)")
        set(reason "only frontend/ and app/ may include SDL")
      endif()

      if(reason)
        # The line number, read only for a file that has a violation.
        file(READ "${file}" text)
        string(FIND "${text}" "${found}" offset)
        set(at 1)
        if(offset GREATER 0)
          string(SUBSTRING "${text}" 0 ${offset} before)
          string(REGEX MATCHALL "\n" breaks "${before}")
          list(LENGTH breaks count)
          math(EXPR at "${count} + 1")
        endif()
        if(quote STREQUAL "<")
          set(written "<${path}>")
        else()
          set(written "\"${path}\"")
        endif()
        message("${shown}:${at}: #include ${written}: ${reason}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "include check: ${violations} include(s) against app -> frontend, scenes -> game -> platform -> engine")
endif()
