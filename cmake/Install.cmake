# `cmake --install <build> --prefix <prefix>` lays out the game as a desktop expects it:
#   bin/stackworks                                        the game
#   share/stackworks/assets, share/stackworks/tools       what it reads (found from its own
#                                                         folder: ../share/stackworks)
#   share/applications/<id>.desktop                       the menu entry
#   share/icons/hicolor/<N>x<N>/apps/<id>.png             its icon, at each size drawn
#   share/metainfo/<id>.metainfo.xml                      the software centre's description
# The folders are fixed rather than taken from GNUInstallDirs: the game looks for its data
# beside bin/ (engine/platform/ShippedFolder.h). Developer tools, tests and benchmarks are not
# installed.
set(STACKWORKS_APP_ID org.stackworks.stackworks)
set(STACKWORKS_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS stackworks RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/stackworks/assets)
install(FILES ${PROJECT_SOURCE_DIR}/tools/report/report.gp DESTINATION share/stackworks/tools/report)

install(FILES ${STACKWORKS_DIST_DIR}/${STACKWORKS_APP_ID}.desktop DESTINATION share/applications)
# dist/icons/<N>x<N>.png, as tools/app-icon draws them.
file(GLOB STACKWORKS_ICONS CONFIGURE_DEPENDS ${STACKWORKS_DIST_DIR}/icons/*.png)
foreach(icon ${STACKWORKS_ICONS})
  get_filename_component(size ${icon} NAME_WE)
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}/apps RENAME ${STACKWORKS_APP_ID}.png)
endforeach()
# The release named in the metadata is the project's version.
configure_file(${STACKWORKS_DIST_DIR}/${STACKWORKS_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/dist/${STACKWORKS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${STACKWORKS_APP_ID}.metainfo.xml DESTINATION share/metainfo)
