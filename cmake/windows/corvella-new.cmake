# corvella-new for the Windows SDK, run by CMake, which builds the game too:
#
#   cmake -P SDK/share/corvella/corvella-new.cmake NAME     (bin\corvella-new.cmd NAME)
#
# starts a new Corvella game in the folder NAME (in the current folder): its
# main.cpp, Assets/, tests/ with the check's script and pictures,
# CMakeLists.txt and README.md, from the starter files beside this script.
# It makes what the Linux kit's corvella-new makes, and takes the same names.
cmake_minimum_required(VERSION 3.20)

function(usage why)
  message("corvella-new: ${why}")
  message("usage: corvella-new NAME")
  message("  NAME: a letter, then letters, digits, '_' or '-' (at most 64); the new game's folder and program")
  # CMake's script mode ends with exit code 1 on a fatal error.
  message(FATAL_ERROR "nothing was written")
endfunction()

# The arguments after the script's own name.
set(arguments)
set(after_script FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_script)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR script_at "${i} + 1")
  elseif(DEFINED script_at AND i EQUAL script_at)
    set(after_script TRUE)
  endif()
endforeach()
list(LENGTH arguments count)
if(NOT count EQUAL 1)
  usage("give the new game's name")
endif()
set(name "${arguments}")

# The name becomes a folder, a CMake target and a program file: plain
# characters only, none of the targets CMake keeps for itself, none of the
# names Windows keeps for devices, and short enough for the build's paths.
string(LENGTH "${name}" length)
string(TOLOWER "${name}" lower)
set(reserved all clean install test help package package_source edit_cache rebuild_cache
  list_install_components zero_check all_build run_tests con prn aux nul
  com1 com2 com3 com4 com5 com6 com7 com8 com9 lpt1 lpt2 lpt3 lpt4 lpt5 lpt6 lpt7 lpt8 lpt9)
if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9_-]*$")
  usage("\"${name}\" is not a usable name")
elseif(length GREATER 64)
  usage("\"${name}\" is longer than 64 characters, too long for the paths of its build")
elseif(lower IN_LIST reserved)
  usage("\"${name}\" is a name CMake or Windows keeps for itself")
endif()
if(EXISTS "${name}")
  message(FATAL_ERROR "corvella-new: ${name} already exists; nothing was written")
endif()

set(starter "${CMAKE_CURRENT_LIST_DIR}/starter")
if(DEFINED ENV{CORVELLA_STARTER})
  set(starter "$ENV{CORVELLA_STARTER}")
endif()
if(NOT EXISTS "${starter}/main.cpp")
  message(FATAL_ERROR "corvella-new: the starter files are missing from ${starter}")
endif()

file(MAKE_DIRECTORY "${name}/Assets" "${name}/tests")
file(COPY "${starter}/main.cpp" DESTINATION "${name}")
file(COPY "${starter}/Assets/Picture.png" "${starter}/Assets/Backdrop.png" DESTINATION "${name}/Assets")
file(COPY "${starter}/tests/play.txt" "${starter}/tests/start.png" "${starter}/tests/tapped.png"
  DESTINATION "${name}/tests")
set(NAME "${name}")
configure_file("${starter}/CMakeLists.txt.in" "${name}/CMakeLists.txt" @ONLY)
configure_file("${starter}/README.md.in" "${name}/README.md" @ONLY)
message("corvella-new: made ${name}/ (main.cpp, Assets/, tests/, CMakeLists.txt, README.md)")
message("next: cd ${name}, then build it with the SDK's toolchain as README.txt says, and ctest --test-dir build")
