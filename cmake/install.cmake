# Installation layout and the Debian package:
#   bin/weza, bin/wez, bin/wezcalc
#   share/weza/*.hlp                  help files (installed by help/CMakeLists.txt)
#   share/doc/weza/examples/*.wez     example sheets (installed by help/CMakeLists.txt)
#   share/doc/weza/README.md, LICENSE
#   share/man/man1/weza.1.gz, wez.1.gz, wezcalc.1.gz        manual pages in English
#   share/man/de/man1/weza.1.gz, wez.1.gz, wezcalc.1.gz     the same in German
#   share/doc/weza/copyright, changelog.gz                  as Debian expects them
#   share/applications/weza.desktop   starts weza in a terminal, also on a sheet file
#   share/mime/packages/weza.xml      the MIME type of sheet files, application/x-weza-sheet
#   share/icons/hicolor/scalable/apps/weza.svg               its icon
#   share/bash-completion/completions/weza, wez, wezcalc     shell completion, where each shell
#   share/zsh/vendor-completions/_weza                       looks for it (one file per shell,
#   share/fish/vendor_completions.d/weza.fish, wez.fish, ... installed under each name it needs)
# The programs look for their help files in share/weza beside their own bin directory, then in
# <prefix>/share/weza (WEZA_DATA_DIR, fixed when the program library is compiled), so an install
# under another prefix works and the package is laid out under the prefix it was configured with.
include(GNUInstallDirs)
install(TARGETS weza wez wezcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The two editions share one manual text in each language; only the name, the precision, the
# banner and the compound-interest example differ. The pages are built in man/ (English) and
# man/de/ (German) and installed gzipped, as Debian and man-db expect them.
set(weza_man_dir ${PROJECT_BINARY_DIR}/man)
function(weza_man_page program banner digits precision precision_en interest other)
  set(PROGRAM ${program})
  string(TOUPPER ${program} PROGRAM_UPPER)
  set(BANNER "${banner}")
  set(DIGITS ${digits})
  set(PRECISION "${precision}")
  set(PRECISION_EN "${precision_en}")
  set(INTEREST_EXAMPLE ${interest})
  set(OTHER ${other})
  set(VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/man/weza.1.in ${weza_man_dir}/${program}.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/man/de/weza.1.in ${weza_man_dir}/de/${program}.1 @ONLY)
endfunction()
# The banner's letters stay on one output line (\~ is a space troff does not break at).
weza_man_page(weza "W\\~E\\~Z\\~A" 16 "doppelter Genauigkeit" "double precision"
  129.4800898193658 wez)
weza_man_page(wez "W\\~E\\~Z" 7 "einfacher Genauigkeit" "single precision" 129.4801 weza)
configure_file(${PROJECT_SOURCE_DIR}/man/wezcalc.1.in ${weza_man_dir}/wezcalc.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/de/wezcalc.1.in ${weza_man_dir}/de/wezcalc.1 @ONLY)

find_program(WEZA_GZIP gzip REQUIRED)
set(weza_man_gz)
foreach(page weza.1 wez.1 wezcalc.1 de/weza.1 de/wez.1 de/wezcalc.1)
  # -n leaves out the name and time stamp, so the same page always gives the same bytes.
  add_custom_command(OUTPUT ${weza_man_dir}/${page}.gz
    COMMAND ${WEZA_GZIP} -9 -n -c ${weza_man_dir}/${page} > ${weza_man_dir}/${page}.gz
    DEPENDS ${weza_man_dir}/${page}
    COMMENT "Manual page ${page}.gz")
  list(APPEND weza_man_gz ${weza_man_dir}/${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${weza_man_gz})
install(FILES ${weza_man_dir}/weza.1.gz ${weza_man_dir}/wez.1.gz ${weza_man_dir}/wezcalc.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${weza_man_dir}/de/weza.1.gz ${weza_man_dir}/de/wez.1.gz
  ${weza_man_dir}/de/wezcalc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/weza.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# The MIME type of sheet files (*.wez) that the desktop entry opens; dpkg's trigger of
# shared-mime-info, or update-mime-database, adds it to the database.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/weza-mime.xml RENAME weza.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/weza.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
# bash-completion and fish load a completion file by the name of the command being completed.
set(weza_completions ${PROJECT_SOURCE_DIR}/packaging/completions)
foreach(program weza wez wezcalc)
  install(FILES ${weza_completions}/weza.bash RENAME ${program}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
  install(FILES ${weza_completions}/weza.fish RENAME ${program}.fish
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d)
endforeach()
install(FILES ${weza_completions}/_weza DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog names the maintainer of WEZA_MAINTAINER, the one place the package takes it from.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${WEZA_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/changelog
  COMMENT "changelog.gz")
add_custom_target(weza_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package (cpack -G DEB, or make package) ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "WEZA")
set(CPACK_PACKAGE_CONTACT "${WEZA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WEZA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculation sheet for the text terminal")
# The synopsis comes from the summary; each line of the long description becomes one line of the
# control file. Debian wants at most 80 columns and English first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "WEZA is a full-screen calculation sheet for the text terminal with German
screen texts. Words, numbers and tasks stand anywhere on the sheet; every
task ends with an equals sign and F1 computes them all. weza computes with
16 digits and wez with 7; wezcalc computes a sheet from the shell.
.
Deutsch: WEZA ist ein bildschirmfüllendes Rechenblatt für das Textterminal
mit deutschen Bildschirmtexten.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # weza_<version>_<arch>.deb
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
