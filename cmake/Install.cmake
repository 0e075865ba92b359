# Installed layout: programs in bin/, everything authored in share/bars/, found at run
# time from the executable's folder (bin/../share/bars). The build tree is laid out the
# same way through a link, so no source path is compiled into a program.
set(BARS_APP_ID "com.brisvane.bars")

file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/share")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/resources" "${CMAKE_BINARY_DIR}/share/bars" SYMBOLIC)

install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/" DESTINATION "${CMAKE_INSTALL_DATADIR}/bars"
        PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${BARS_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${BARS_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/resources/Icon/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${BARS_APP_ID}.svg")
foreach(size 48 64 128 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/icons/bars-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${BARS_APP_ID}.png")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/docs/man/bars.6" "${CMAKE_SOURCE_DIR}/docs/man/bars-levels.6"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/README.md"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/bars")

# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME "bars")
set(CPACK_PACKAGE_VENDOR "Brisvane")
set(CPACK_PACKAGE_CONTACT "Brisvane <bars@brisvane.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-bar puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Slide horizontal and vertical bars along their axis and free the red bar through the gate. Four packages of fifty levels, stars, undo and hints, coins and a daily wheel, twelve languages, sound and music.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brisvane.games/bars/")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")
# The runtime libraries, worked out from the programs by dpkg-shlibdeps where it exists.
find_program(BARS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BARS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libpcre2-8-0, libstdc++6")
endif()
include(CPack)
