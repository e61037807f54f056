# Installation and the Debian package. update goes beside voyalog, which starts
# it from its own folder; the sample folder (VOYALOG.PRM, voyage files, the e-mail
# folder and the guide) is what an officer copies into a new working folder.
include(GNUInstallDirs)
install(TARGETS voyalog update voyroute RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES sample/readme.doc DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/voyalog/sample)
foreach(source docs/man/voyalog.1 docs/man/update.1 docs/man/voyroute.1)
  get_filename_component(page ${source} NAME)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${gz} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/${source} > ${gz}
                     DEPENDS ${source})
  list(APPEND man_pages ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voyalog)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Bridge systems <bridge-systems@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "voyage planning and ship reporting for the bridge console")
set(CPACK_PACKAGE_DESCRIPTION "voyalog keeps one voyage of up to 61 waypoints, computes rhumb-line and
great-circle courses, distances and ETAs, and composes the AMVER reports.
update converts voyage files of the earlier release.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "less, cups-bsd | cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
