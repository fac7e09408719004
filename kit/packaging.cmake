# Debian packages made by cpack from the build: "corvella-sdk" (the header,
# the static library, the CMake package, the pkg-config file, corvella-new,
# the sample assets and the guide) and "tintfall" (the block game with its
# pictures, a desktop entry and icons). scripts/package builds and checks both.

# The game keeps its Assets/ folder beside the program, as in the build tree;
# installed read-only, it keeps its documents in the user's data folder.
install(TARGETS Tintfall RUNTIME DESTINATION games/tintfall COMPONENT tintfall)
install(DIRECTORY ${TINTFALL_ASSETS}/ DESTINATION games/tintfall/Assets COMPONENT tintfall)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tintfall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT tintfall)
add_dependencies(Tintfall tintfall_icons)
foreach(size 48 128 256)
  install(FILES ${TINTFALL_ICONS}/${size}x${size}/tintfall.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tintfall)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvella)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Corvella developers <corvella@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL sdk tintfall)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEBIAN_SDK_PACKAGE_NAME corvella-sdk)
set(CPACK_DEBIAN_SDK_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_SDK_DESCRIPTION "Corvella game kit: build small touch-screen phone games for the desktop
 The header corvella.h, the static library, a CMake package and a pkg-config
 file, corvella-new (starts a game that builds and checks itself headless),
 sample assets and the HTML guide in /usr/share/doc/corvella/html.")
# A game links the static library and the libraries under it.
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS
  "g++, cmake, ninja-build, pkg-config, libsdl2-dev, libx11-dev, libxext-dev, libpng-dev, libjpeg-dev, libfreetype-dev, libfontconfig-dev, libmpg123-dev, fonts-liberation2, fonts-dejavu-core")

set(CPACK_DEBIAN_TINTFALL_PACKAGE_NAME tintfall)
set(CPACK_DEBIAN_TINTFALL_PACKAGE_SECTION games)
set(CPACK_COMPONENT_TINTFALL_DESCRIPTION "Tintfall, a colour block game
 Drop, turn and match falling colour blocks on a phone-shaped window.
 Made with Corvella.")
# The linked libraries come from dpkg-shlibdeps. SDL2 and the X11 shape
# libraries are opened only when a window is made (a headless run maps no
# window library), so dpkg-shlibdeps cannot see them; the fonts are looked
# up by name.
set(CPACK_DEBIAN_TINTFALL_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TINTFALL_PACKAGE_DEPENDS "libsdl2-2.0-0, libx11-6, libxext6, fonts-liberation2, fonts-dejavu-core")

include(CPack)
