# corvella_add_game(<name> SOURCES <files...> [ASSETS <folder>] [ASSETS_TARGET <target>]
#                   [ICON <file.ico>])
#
# Declares a game program: the sources supply AppInit, AppFrame and
# AppShutdown, the corvella library supplies the program entry. The program
# is placed in its own folder with its Assets/ folder beside it, so it runs
# from the build tree as it would from an install. ASSETS copies a folder of
# ready assets; ASSETS_TARGET names a target that writes them into
# <program folder>/Assets itself (the art generator does so).
#
# On Windows the program carries resources: ICON (Corvella's own when none
# is given), a version resource (the project's version, or Corvella's) and a
# manifest that declares per-monitor DPI awareness and the common controls.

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
  cmake_parse_arguments(GAME "" "ASSETS;ASSETS_TARGET;ICON" "SOURCES" ${ARGN})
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
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_ASSETS} ${dir}/Assets)
  endif()
  if(GAME_ASSETS_TARGET)
    add_dependencies(${name} ${GAME_ASSETS_TARGET})
  endif()
endfunction()
