# Installation layout and the Debian package:
#   bin/weza, bin/wez, bin/wezcalc
#   share/weza/*.hlp                  help files (installed by help/CMakeLists.txt)
#   share/doc/weza/examples/*.wez     example sheets (installed by help/CMakeLists.txt)
#   share/doc/weza/README.md, LICENSE
#   share/man/man1/weza.1, wez.1, wezcalc.1
#   share/applications/weza.desktop   starts weza in a terminal
# The programs look for their help files in <prefix>/share/weza (WEZA_DATA_DIR, fixed when the
# program library is compiled), so the package is laid out under the same prefix the build was
# configured with.
include(GNUInstallDirs)
install(TARGETS weza wez RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET wezcalc)
  install(TARGETS wezcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The two editions share one manual text; only the name, the precision and the banner differ.
set(weza_man_dir ${PROJECT_BINARY_DIR}/man)
function(weza_man_page program banner digits precision other)
  set(PROGRAM ${program})
  string(TOUPPER ${program} PROGRAM_UPPER)
  set(BANNER "${banner}")
  set(DIGITS ${digits})
  set(PRECISION "${precision}")
  set(OTHER ${other})
  set(VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/man/weza.1.in ${weza_man_dir}/${program}.1 @ONLY)
endfunction()
weza_man_page(weza "W E Z A" 16 "doppelter Genauigkeit" wez)
weza_man_page(wez "W E Z" 7 "einfacher Genauigkeit" weza)
configure_file(${PROJECT_SOURCE_DIR}/man/wezcalc.1.in ${weza_man_dir}/wezcalc.1 @ONLY)
install(FILES ${weza_man_dir}/weza.1 ${weza_man_dir}/wez.1 ${weza_man_dir}/wezcalc.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/weza.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package (cpack -G DEB, or make package) ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "WEZA")
set(CPACK_PACKAGE_CONTACT "WEZA-Entwickler <weza@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rechenblatt für das Textterminal")
set(CPACK_PACKAGE_DESCRIPTION
  "WEZA ist ein bildschirmfüllendes Rechenblatt für das Textterminal mit deutschen\n\
Bildschirmtexten. Text, Zahlen und Aufgaben stehen frei auf dem Blatt; jede Aufgabe\n\
endet mit einem Gleichheitszeichen, F1 berechnet alle. weza rechnet mit 16 Stellen, wez mit 7;\n\
wezcalc berechnet ein Rechenblatt von der Kommandozeile aus.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # weza_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "man-db")
# The libraries the programs link come from dpkg-shlibdeps where dpkg-dev is installed; without
# it the package names the C and C++ runtime a g++ build needs.
find_program(WEZA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(WEZA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
