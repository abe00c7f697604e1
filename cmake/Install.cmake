# What `cmake --install` puts where, and the Debian package that CPack makes of it (`cpack -G DEB`).
#
# The program looks for its resources at ../share/shapes-game/Resources from its own folder, so the
# program and its data keep the folders bin/ and share/shapes-game/ under any prefix. The files that
# desktops look for (entry, icons, metainfo, manual page) follow the GNU install folders.
include(GNUInstallDirs)

set(SHAPES_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS shapes-game RUNTIME DESTINATION bin)
if(SHAPES_ASSETS)
  install(DIRECTORY ${SHAPES_RESOURCES_DIR} DESTINATION share/shapes-game)
  install(DIRECTORY ${SHAPES_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
install(FILES ${SHAPES_PACKAGING_DIR}/${SHAPES_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SHAPES_PACKAGING_DIR}/${SHAPES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page carries the version; packages ship it compressed.
configure_file(${SHAPES_PACKAGING_DIR}/shapes-game.6 ${PROJECT_BINARY_DIR}/man/shapes-game.6 @ONLY)
find_program(SHAPES_GZIP gzip)
if(SHAPES_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/shapes-game.6.gz
    COMMAND ${SHAPES_GZIP} -9 -n -k -f ${PROJECT_BINARY_DIR}/man/shapes-game.6
    DEPENDS ${PROJECT_BINARY_DIR}/man/shapes-game.6
    VERBATIM)
  add_custom_target(manual ALL DEPENDS ${PROJECT_BINARY_DIR}/man/shapes-game.6.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/shapes-game.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${PROJECT_BINARY_DIR}/man/shapes-game.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(SHAPES_PACKAGE_CONTACT "Quillfern" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME shapes-game)
set(CPACK_PACKAGE_VENDOR Quillfern)
set(CPACK_PACKAGE_CONTACT ${SHAPES_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn geometric shapes in five voiced games for young children")
set(CPACK_PACKAGE_DESCRIPTION
  "A touch-screen game about geometric shapes for children of three to six: a robot turns shapes into
everyday objects, objects ride a Ferris wheel, a train brings wagons to name, hidden objects wait in a
busy playroom, and memory cards pair shapes with objects. Every activity is voiced; each finished one
earns a toy for the rewards room.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the label font is looked up on the system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika | fonts-dejavu-core")
include(CPack)
