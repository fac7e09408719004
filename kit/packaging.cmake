# Debian packages made by cpack from the build: "corvella-sdk" (the header,
# the static library, the CMake package, the pkg-config file, corvella-new,
# the sample assets, the guide and its examples' sources), "tintfall" and
# "twinsight" (a game each, with its pictures, a command on the PATH, a
# desktop entry and icons). Each carries a DEP-5 copyright file and a
# changelog made from CHANGELOG.md. scripts/package builds them, checks them
# with lintian and desktop-file-validate, and runs them unpacked.

set(CORVELLA_MAINTAINER "Corvella developers <corvella@example.org>")

# Nothing a package holds names the machine it was built on: the library's
# debug information and any source path a compiler writes (__FILE__) name
# the sources relative to the tree.
foreach(target corvella Tintfall Twinsight)
  if(TARGET ${target})
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
  endif()
endforeach()

# Every package's documentation folder: the copyright file and the changelog.
# The changelog is made from CHANGELOG.md, whose newest version must be the
# project's (the build stops otherwise).
foreach(package corvella-sdk tintfall twinsight)
  if(package STREQUAL corvella-sdk)
    set(component sdk)
  else()
    set(component ${package})
  endif()
  set(changelog ${PROJECT_BINARY_DIR}/kit/doc/${package}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/kit/doc/${package}
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.py ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${package}
      ${PROJECT_VERSION} ${CORVELLA_MAINTAINER} ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.py
    COMMENT "Writing ${package}'s changelog from CHANGELOG.md"
    VERBATIM)
  add_custom_target(${package}_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  # The third-party notices every shipped build carries, where the tree has them.
  if(EXISTS ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES)
    install(FILES ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
      COMPONENT ${component})
  endif()
endforeach()

# The static library without its debug information, when cpack strips
# (CPACK_STRIP_FILES): a game links the same code at a tenth of the size.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --enable-deterministic-archives
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libcorvella.a\" COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT sdk)

# The guide's examples, as sources a developer builds against the package
# (docs/examples/CMakeLists.txt finds the installed Corvella).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvella/examples
  COMPONENT sdk)

# A game keeps its Assets/ folder beside the program, as in the build tree,
# in /usr/lib/games/<game>/; installed read-only, it keeps its documents in
# the user's data folder. /usr/games/<game> starts it: a link, so the
# program still finds its folder (the system names a program by its real
# path).
function(corvella_package_game component program assets)
  install(TARGETS ${program} RUNTIME DESTINATION lib/games/${component} COMPONENT ${component})
  install(DIRECTORY ${assets}/ DESTINATION lib/games/${component}/Assets COMPONENT ${component})
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/kit/launchers)
  file(CREATE_LINK ../lib/games/${component}/${program} ${PROJECT_BINARY_DIR}/kit/launchers/${component} SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/kit/launchers/${component} DESTINATION games COMPONENT ${component})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/${component}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT ${component})
endfunction()

corvella_package_game(tintfall Tintfall ${TINTFALL_ASSETS})
corvella_package_game(twinsight Twinsight ${TWINSIGHT_ASSETS})
add_dependencies(Tintfall tintfall_icons)
foreach(size 48 128 256)
  install(FILES ${TINTFALL_ICONS}/${size}x${size}/tintfall.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tintfall)
endforeach()
# Twinsight's icons, once the art generator draws them beside Tintfall's
# (its Windows icon is drawn already); until then the desktop shows its
# generic icon for the entry.
foreach(size 48 128 256)
  install(FILES ${TINTFALL_ICONS}/${size}x${size}/twinsight.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT twinsight OPTIONAL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvella)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CORVELLA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL sdk tintfall twinsight)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Descriptions: a synopsis that does not start with the package's name, then
# the extended lines, which cpack indents by one space as Debian's control
# files have them.
set(CPACK_DEBIAN_SDK_PACKAGE_NAME corvella-sdk)
set(CPACK_DEBIAN_SDK_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_SDK_DESCRIPTION "kit for small touch-screen phone games on the desktop
Corvella runs small phone games in a window shaped like the handset. This
kit holds the header corvella.h, the static library, a CMake package and a
pkg-config file, corvella-new (starts a game that builds and checks itself
headless), sample assets, the HTML guide in /usr/share/doc/corvella/html
and the guide's examples in /usr/share/corvella/examples.")
# A game links the static library and the libraries under it.
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS
  "g++, cmake, ninja-build, pkg-config, python3, libsdl2-dev, libx11-dev, libxext-dev, libpng-dev, libjpeg-dev, libfreetype-dev, libfontconfig-dev, libmpg123-dev, fonts-liberation2, fonts-dejavu-core")

# The linked libraries come from dpkg-shlibdeps. SDL2 and the X11 shape
# libraries are opened only when a window is made (a headless run maps no
# window library), so dpkg-shlibdeps cannot see them; the fonts are looked
# up by name.
set(game_depends "libsdl2-2.0-0, libx11-6, libxext6, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_TINTFALL_PACKAGE_NAME tintfall)
set(CPACK_DEBIAN_TINTFALL_PACKAGE_SECTION games)
set(CPACK_COMPONENT_TINTFALL_DESCRIPTION "colour block game for a phone-shaped window
Drop, turn and match falling colour blocks on a window shaped like a phone.
Start it with the tintfall command or from the desktop's games menu. Made
with Corvella.")
set(CPACK_DEBIAN_TINTFALL_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TINTFALL_PACKAGE_DEPENDS ${game_depends})

set(CPACK_DEBIAN_TWINSIGHT_PACKAGE_NAME twinsight)
set(CPACK_DEBIAN_TWINSIGHT_PACKAGE_SECTION games)
set(CPACK_COMPONENT_TWINSIGHT_DESCRIPTION "find-the-differences game for a phone-shaped window
Spot the differences between two pictures, level after level, on a window
shaped like a phone. Progress is saved in the user's data folder. Start it
with the twinsight command or from the desktop's games menu. Made with
Corvella.")
set(CPACK_DEBIAN_TWINSIGHT_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TWINSIGHT_PACKAGE_DEPENDS ${game_depends})

include(CPack)
