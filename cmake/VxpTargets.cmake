# One static library per area: every .cpp of src/<area>/ and of its
# sub-folders (an editor page, a domain of dialogs) belongs to it.
set(VXP_WARNINGS -Wall -Wextra -Werror)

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
  gtest_discover_tests(vxp_${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${ARG_LABEL})
endfunction()
