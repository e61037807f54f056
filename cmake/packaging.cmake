# Installation and the Debian package. update goes to libexec/voyalog/, a folder
# of voyalog's own beside bin/, where voyalog looks for it when it is not beside
# voyalog (platform/os/system.cpp); the sample folder (VOYALOG.PRM, voyage files,
# the e-mail folder and the guide) is what an officer copies into a new working
# folder. The package is made from a dynamic build (Debian's libraries, not copies
# of them) and its programs are stripped.
include(GNUInstallDirs)
install(TARGETS voyalog voyroute RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS update RUNTIME DESTINATION libexec/voyalog)
install(FILES sample/readme.doc docs/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/voyalog/sample)

# Files installed gzipped, as Debian wants them (-n: no name or time inside, so the
# same source gives the same package).
function(voyalog_gzip source gz)
  add_custom_command(OUTPUT ${gz} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gz
                     COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/${source} > ${gz}
                     DEPENDS ${source})
endfunction()
foreach(page voyalog update voyroute)
  voyalog_gzip(docs/man/${page}.1 ${CMAKE_BINARY_DIR}/gz/${page}.1.gz)
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/gz/${page}.1.gz)
endforeach()
# The package is its own upstream (a native package): one changelog, changelog.gz.
set(changelog ${CMAKE_BINARY_DIR}/gz/changelog.gz)
voyalog_gzip(docs/debian/changelog ${changelog})
add_custom_target(gzipped_docs ALL DEPENDS ${man_pages} ${changelog})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's version is that of the changelog's latest entry.
file(STRINGS docs/debian/changelog latest_entry LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS docs/debian/changelog)
string(REGEX MATCH "\\(([^)]+)\\)" version_match "${latest_entry}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voyalog)
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_CONTACT "Bridge systems <bridge-systems@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "voyage planning and ship reporting for the bridge console")
set(CPACK_PACKAGE_DESCRIPTION "voyalog keeps one voyage of up to 61 waypoints, computes rhumb-line and
great-circle courses, distances and ETAs, and composes the AMVER reports.
update converts voyage files of the earlier release; voyalog starts it itself.
voyroute exchanges voyages with ECDIS and chart plotters as RTZ and GPX routes.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The coastline of the land check and the GPS: libnetcdf and libgps are loaded only
# when first needed, so dpkg-shlibdeps does not see them (their packages are named
# after their shared libraries).
string(REGEX REPLACE "\\.so\\." "" netcdf_package ${NETCDF_SONAME})
string(REGEX REPLACE "\\.so\\." "" libgps_package ${LIBGPS_SONAME})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "less, cups-bsd | cups-client, ${netcdf_package}, gmt-gshhg-low, ${libgps_package}, gpsd")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
