# corvella_add_game(<name> SOURCES <files...> [ASSETS <folder>] [ASSETS_TARGET <target>])
#
# Declares a game program: the sources supply AppInit, AppFrame and
# AppShutdown, the corvella library supplies the program entry. The program
# is placed in its own folder with its Assets/ folder beside it, so it runs
# from the build tree as it would from an install. ASSETS copies a folder of
# ready assets; ASSETS_TARGET names a target that writes them into
# <program folder>/Assets itself (the art generator does so).
function(corvella_add_game name)
  cmake_parse_arguments(GAME "" "ASSETS;ASSETS_TARGET" "SOURCES" ${ARGN})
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
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_ASSETS} ${dir}/Assets)
  endif()
  if(GAME_ASSETS_TARGET)
    add_dependencies(${name} ${GAME_ASSETS_TARGET})
  endif()
endfunction()
