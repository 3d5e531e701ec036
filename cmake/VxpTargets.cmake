# One static library per area: every .cpp of src/<area>/ and of its
# sub-folders (an editor page, a domain of dialogs) belongs to it.
set(VXP_WARNINGS -Wall -Wextra -Werror)

# The headers that nearly every file includes, compiled once per target instead
# of parsed again by each of its files: most of a clean build's time went there.
set(VXP_PCH_CORE
  <algorithm> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QDateTime> <QHash> <QList> <QMap> <QObject> <QString> <QStringList> <QTimer> <QVariant>)
set(VXP_PCH_WIDGETS
  <QAbstractTableModel> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHeaderView> <QLabel> <QLineEdit> <QMessageBox> <QPushButton> <QTableView> <QWidget>)
set(VXP_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h>)

# Whether `target` reaches Qt Widgets through what it links, at any depth.
function(vxp_links_widgets target result)
  set(found OFF)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    foreach(link IN LISTS links)
      if(link STREQUAL "Qt6::Widgets")
        set(found ON)
      elseif(link MATCHES "^vxp_" AND TARGET ${link})
        vxp_links_widgets(${link} below)
        if(below)
          set(found ON)
        endif()
      endif()
      if(found)
        break()
      endif()
    endforeach()
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Gives `target` the precompiled headers its links allow; TESTS adds GoogleTest.
function(vxp_precompile_headers target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${VXP_PCH_CORE})
  vxp_links_widgets(${target} widgets)
  if(widgets)
    list(APPEND headers ${VXP_PCH_WIDGETS})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${VXP_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(vxp_area_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return() # an area that has no code yet
  endif()
  add_library(vxp_${name} STATIC ${sources})
  target_include_directories(vxp_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(vxp_${name} PRIVATE ${VXP_WARNINGS})
  target_link_libraries(vxp_${name} PUBLIC ${ARG_LINKS})
  set_target_properties(vxp_${name} PROPERTIES AUTOMOC ON)
  vxp_precompile_headers(vxp_${name})
endfunction()

# One GoogleTest executable per area of tests/, each test registered with CTest.
# LABEL tags every test of the area (the area's name when none is given):
# `fast` for the unit tests that need no database, window or process
# (`ctest -L fast` runs them in seconds), `e2e` for the runs of real programs.
# One label only: the discovered tests' properties cannot carry a list.
function(vxp_area_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "LINKS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(vxp_${name}_tests ${sources})
  target_compile_options(vxp_${name}_tests PRIVATE ${VXP_WARNINGS})
  target_compile_definitions(vxp_${name}_tests PRIVATE
    VXP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VXP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(vxp_${name}_tests PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(vxp_${name}_tests PROPERTIES AUTOMOC ON)
  vxp_precompile_headers(vxp_${name}_tests TESTS)
  gtest_discover_tests(vxp_${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${ARG_LABEL})
endfunction()
