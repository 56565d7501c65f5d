# Installation layout and packaging (bin/, share/weza/, share/doc/weza/, share/man/man1/).
include(GNUInstallDirs)
install(TARGETS weza wez RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET wezcalc)
  install(TARGETS wezcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
