# corvella_add_game(<name> SOURCES <files...> [ASSETS <folders...>] [ASSETS_TARGET <target>]
#                   [ICON <file.ico>])
#
# Declares a game program: the sources supply AppInit, AppFrame and
# AppShutdown, the corvella library supplies the program entry. The program
# is placed in its own folder with its Assets/ folder beside it, so it runs
# from the build tree as it would from an install. ASSETS names the folders
# of ready assets (a later folder's file wins over an earlier one's);
# ASSETS_TARGET names a target that writes them first (the art generator).
#
# On Windows the program carries resources: ICON (Corvella's own when none
# is given), a version resource (the project's version, or Corvella's) and a
# manifest that declares per-monitor DPI awareness and the common controls.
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

# The resource templates and Corvella's icon lie beside this file, in the
# source tree and in an installed SDK alike (the build tree's icon is drawn
# by the art generator).
set(CORVELLA_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
if(WIN32)
  enable_language(RC)
endif()

function(corvella_windows_resources name icon)
  # Corvella_VERSION: this tree's project, or the package found.
  set(runtime_version ${Corvella_VERSION})
  set(version ${PROJECT_VERSION})
  if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)*$")
    set(version ${runtime_version})
  endif()
  # Four numbers, as the version resource and the manifest take them.
  string(REPLACE "." ";" parts "${version}")
  list(APPEND parts 0 0 0 0)
  list(SUBLIST parts 0 4 parts)
  list(JOIN parts "," CORVELLA_RC_VERSION_COMMAS)
  list(JOIN parts "." CORVELLA_RC_VERSION_DOTS)
  set(CORVELLA_RC_VERSION ${version})
  set(CORVELLA_RC_RUNTIME_VERSION ${runtime_version})
  set(CORVELLA_RC_NAME ${name})
  set(CORVELLA_RC_ICON ${icon})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.resources)
  set(CORVELLA_RC_MANIFEST ${dir}/${name}.manifest)
  configure_file(${CORVELLA_WINDOWS_RESOURCES_DIR}/game.manifest.in ${CORVELLA_RC_MANIFEST} @ONLY)
  configure_file(${CORVELLA_WINDOWS_RESOURCES_DIR}/game.rc.in ${dir}/${name}.rc @ONLY)
  target_sources(${name} PRIVATE ${dir}/${name}.rc)
  # windres reads the icon and the manifest, which it does not tell the
  # build about.
  set_source_files_properties(${dir}/${name}.rc PROPERTIES OBJECT_DEPENDS "${icon};${CORVELLA_RC_MANIFEST}")
endfunction()

function(corvella_add_game name)
  cmake_parse_arguments(GAME "" "ASSETS_TARGET;ICON" "SOURCES;ASSETS" ${ARGN})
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
    set(icon ${GAME_ICON})
    if(NOT icon)
      # In this source tree the art generator draws Corvella's icon; an SDK
      # carries it.
      if(TARGET corvella_windows_icons)
        set(icon ${CORVELLA_WINDOWS_ICONS}/corvella.ico)
      else()
        set(icon ${CORVELLA_WINDOWS_RESOURCES_DIR}/corvella.ico)
      endif()
    endif()
    if(TARGET corvella_windows_icons)
      add_dependencies(${name} corvella_windows_icons)
    endif()
    corvella_windows_resources(${name} ${icon})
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
