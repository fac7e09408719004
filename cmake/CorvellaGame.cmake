# corvella_add_game(<name> SOURCES <files...> [ASSETS <folders...>] [ASSETS_TARGET <target>])
#
# Declares a game program: the sources supply AppInit, AppFrame and
# AppShutdown, the corvella library supplies the program entry. The program
# is placed in its own folder with its Assets/ folder beside it, so it runs
# from the build tree as it would from an install. ASSETS names the folders
# of ready assets (a later folder's file wins over an earlier one's);
# ASSETS_TARGET names a target that writes them first (the art generator).
#
# The copy in <program folder>/Assets is part of the build graph: every
# build brings it exactly up to date with the ASSETS folders, so a changed
# or added file is copied again and a deleted one disappears. A check run
# after a build never sees a picture or sound that is no longer the source's.
#
# Run as a script (cmake -DCORVELLA_MIRROR_TO=DIR -DCORVELLA_MIRROR_FROM=A|B
# -P CorvellaGame.cmake), this file is that mirroring step itself, so the
# installed kit needs no second file.

# The mirroring step. A file whose bytes differ from the source's is copied
# (time stamps cannot tell: file(COPY) treats times less than a second apart
# as equal, so a picture saved twice within a second would stay stale), and
# whatever the destination holds that no source folder has is removed, files
# first, then the folders left empty.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED CORVELLA_MIRROR_TO)
  string(REPLACE "|" ";" mirror_from "${CORVELLA_MIRROR_FROM}")
  file(MAKE_DIRECTORY "${CORVELLA_MIRROR_TO}")
  set(wanted "")
  foreach(from IN LISTS mirror_from)
    if(NOT IS_DIRECTORY "${from}")
      message(FATAL_ERROR "corvella_add_game: the assets folder ${from} does not exist")
    endif()
    file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE "${from}" "${from}/*")
    foreach(name IN LISTS files)
      if(IS_DIRECTORY "${from}/${name}")
        file(MAKE_DIRECTORY "${CORVELLA_MIRROR_TO}/${name}")
      else()
        file(COPY_FILE "${from}/${name}" "${CORVELLA_MIRROR_TO}/${name}" ONLY_IF_DIFFERENT)
      endif()
    endforeach()
    list(APPEND wanted ${files})
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE "${CORVELLA_MIRROR_TO}" "${CORVELLA_MIRROR_TO}/*")
  set(stale ${present})
  if(wanted)
    list(REMOVE_ITEM stale ${wanted})
  endif()
  # Deepest names first, so a folder is emptied before it is removed.
  list(SORT stale ORDER DESCENDING)
  foreach(name IN LISTS stale)
    file(REMOVE_RECURSE "${CORVELLA_MIRROR_TO}/${name}")
  endforeach()
  return()
endif()

function(corvella_add_game name)
  cmake_parse_arguments(GAME "" "ASSETS_TARGET" "SOURCES;ASSETS" ${ARGN})
  add_executable(${name} ${GAME_SOURCES})
  if(TARGET Corvella::corvella)
    target_link_libraries(${name} PRIVATE Corvella::corvella)
  else()
    target_link_libraries(${name} PRIVATE corvella)
  endif()
  # On Windows a game is a windowed program, so no console opens beside it;
  # started from a console, it writes its output there.
  if(WIN32)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE TRUE)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.app)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  if(GAME_ASSETS)
    # Which files a folder holds is only known when the build runs (the art
    # generator writes some of them then), so the step runs at every build
    # and does only what changed.
    list(JOIN GAME_ASSETS "|" from)
    add_custom_target(${name}_assets ALL
      COMMAND ${CMAKE_COMMAND} -DCORVELLA_MIRROR_TO=${dir}/Assets "-DCORVELLA_MIRROR_FROM=${from}"
        -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Bringing ${name}'s Assets/ up to date"
      VERBATIM)
    add_dependencies(${name} ${name}_assets)
    if(GAME_ASSETS_TARGET)
      add_dependencies(${name}_assets ${GAME_ASSETS_TARGET})
    endif()
  elseif(GAME_ASSETS_TARGET)
    add_dependencies(${name} ${GAME_ASSETS_TARGET})
  endif()
endfunction()
