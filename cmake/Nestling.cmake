# Helpers shared by the project's CMake files.

# nestling_add_test(NAME <name> SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable registered as one CTest test.
function(nestling_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "NESTLING_SOURCE_DIR=${CMAKE_SOURCE_DIR};NESTLING_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
