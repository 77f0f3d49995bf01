# Desktop integration for `cmake --install`: the program, its menu entry, its icon in the hicolor theme and
# the MIME type of "*.plk" documents. The program never registers anything itself; after installing to a
# prefix other than /usr, run update-desktop-database and update-mime-database on that prefix's share/.
include(GNUInstallDirs)

set(_pleko_images ${PROJECT_SOURCE_DIR}/resources/images)
install(FILES ${PROJECT_SOURCE_DIR}/data/pleko.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/pleko-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME pleko.xml)
foreach(size 16 32 48)
  install(FILES ${_pleko_images}/pleko_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pleko.png)
endforeach()
install(FILES ${_pleko_images}/pleko.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
