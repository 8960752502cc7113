# Helpers shared by every subsystem's CMakeLists.txt.

# tripdesk_logic_library(NAME SOURCES ... [LIBS ...])
# A subsystem's logic: a static library that must not see Qt.
function(tripdesk_logic_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# tripdesk_window_library(NAME SOURCES ... LIBS ...)
# A subsystem's windows (or the shell kit, or the main window): a static Qt
# library that links only what its windows use. Nothing without the program
# (TRIPDESK_GUI=OFF).
#
# A static library links nothing itself, so a window that includes a header
# of a library it does not list would build all the same. NAME_links, a
# shared library made of the whole of NAME and only its LIBS with every
# symbol resolved (-z defs), turns such a back-include into a link error.
function(tripdesk_window_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TRIPDESK_GUI)
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_LIBS})
  # The sanitizers leave their own symbols for the executable to resolve.
  if(NOT TRIPDESK_SANITIZE)
    add_library(${name}_links SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    target_link_options(${name}_links PRIVATE "LINKER:-z,defs")
    set_target_properties(${name}_links PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link-checks)
  endif()
endfunction()

# Every test runs without a session bus, so none reaches the desktop's secret
# store (the user's keyring); the secret-store tests bring a private one.
set(TRIPDESK_TEST_ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:")

# tripdesk_gtest(NAME SOURCES ... [LIBS ...] [LABELS ...])
function(tripdesk_gtest name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} tripdesk_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TRIPDESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TRIPDESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${A_LABELS}"
    ENVIRONMENT "${TRIPDESK_TEST_ENVIRONMENT}")
endfunction()

# tripdesk_qtest(NAME [ON_SHELL] SOURCES ... [LIBS ...]): a Qt Test program
# over the main window and every window it creates, run offscreen; ON_SHELL:
# over the shell kit and LIBS alone (windows tested with a fake shell).
# Nothing without the program (TRIPDESK_GUI=OFF).
function(tripdesk_qtest name)
  cmake_parse_arguments(A "ON_SHELL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT TRIPDESK_GUI)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(A_ON_SHELL)
    set(windows tripdesk_shell_kit)
  else()
    set(windows tripdesk_main_window)
  endif()
  target_link_libraries(${name} PRIVATE ${windows} Qt6::Test ${A_LIBS} tripdesk_test_support)
  target_compile_definitions(${name} PRIVATE
    TRIPDESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TRIPDESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;${TRIPDESK_TEST_ENVIRONMENT}")
endfunction()
