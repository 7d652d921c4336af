# Whether Qt's private interface can be built against: its headers and what
# Qt6::GuiPrivate links (XKB). Debian defines Qt6::GuiPrivate with
# qt6-base-dev alone, which has neither, so the target's existence tells
# nothing; linking it then fails at generate time. The tests that need the
# interface are left out where it is missing, and configuring says so once.
find_file(WENDESCHEIBE_QPA_ACCESSIBILITY_HEADER qpa/qplatformaccessibility.h
  PATHS ${Qt6Gui_PRIVATE_INCLUDE_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(WENDESCHEIBE_QPA_WINDOW_SYSTEM_HEADER qpa/qwindowsysteminterface.h
  PATHS ${Qt6Gui_PRIVATE_INCLUDE_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(WENDESCHEIBE_QT_PRIVATE OFF)
if(TARGET Qt6::GuiPrivate AND WENDESCHEIBE_QPA_ACCESSIBILITY_HEADER
   AND WENDESCHEIBE_QPA_WINDOW_SYSTEM_HEADER)
  get_target_property(private_links Qt6::GuiPrivate INTERFACE_LINK_LIBRARIES)
  set(WENDESCHEIBE_QT_PRIVATE ON)
  foreach(link IN LISTS private_links)
    if(link MATCHES "::" AND NOT TARGET ${link})
      set(WENDESCHEIBE_QT_PRIVATE OFF)
    endif()
  endforeach()
endif()
if(NOT WENDESCHEIBE_QT_PRIVATE)
  message(STATUS "Qt's private headers are missing (Debian package qt6-base-private-dev): "
                 "test_pacing, test_storm and test_keyboard's accessibility event checks are left out")
endif()
