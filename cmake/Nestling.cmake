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

# nestling_libs_for(<out-var> <files...>)
# The project libraries a test or benchmark needs, read from what its files
# include: the player library for desktop/, the option parser for cli/, the
# phone's game object for phone/, the game library for app/, kit/ and screens/, the screen-test
# harness for support/, else the engine alone.
# So a change to a screen relinks only what uses the screens.
function(nestling_libs_for out)
  set(text "")
  foreach(f ${ARGN})
    # Read again when the file changes, so a new include links what it needs.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    string(APPEND text "${lines}\n")
  endforeach()
  set(libs engine)
  if(text MATCHES "#[ \t]*include[ \t]*\"(app|kit|screens)/" AND TARGET nestling_game)
    list(APPEND libs nestling_game)
  endif()
  if(text MATCHES "#[ \t]*include[ \t]*\"support/" AND TARGET test_support)
    list(APPEND libs test_support)
  endif()
  if(text MATCHES "#[ \t]*include[ \t]*\"desktop/" AND TARGET nestling_player_lib)
    list(APPEND libs nestling_player_lib)
  endif()
  if(text MATCHES "#[ \t]*include[ \t]*\"cli/" AND TARGET nestling_cli)
    list(APPEND libs nestling_cli)
  endif()
  if(text MATCHES "#[ \t]*include[ \t]*\"phone/" AND TARGET nestling_phone)
    list(APPEND libs nestling_phone)
  endif()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# nestling_find_jdk(): the JDK of the JVM library FindJNI found, for programs
# that compile Java code and run it in that JVM (class file versions then
# match). Sets NESTLING_JDK (empty when there is none), NESTLING_JDK_JAVAC and
# NESTLING_JDK_JAVA. A cross build has no JVM of its target, so none there.
function(nestling_find_jdk)
  set(NESTLING_JDK "" PARENT_SCOPE)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_package(JNI QUIET OPTIONAL_COMPONENTS JVM)
  if(NOT JNI_JVM_FOUND)
    return()
  endif()
  # libjvm.so lives in <jdk>/lib/server.
  get_filename_component(jdk "${JAVA_JVM_LIBRARY}" DIRECTORY)
  get_filename_component(jdk "${jdk}/../.." ABSOLUTE)
  find_program(NESTLING_JDK_JAVAC javac PATHS "${jdk}/bin" NO_DEFAULT_PATH)
  find_program(NESTLING_JDK_JAVA java PATHS "${jdk}/bin" NO_DEFAULT_PATH)
  if(NESTLING_JDK_JAVAC AND NESTLING_JDK_JAVA)
    set(NESTLING_JDK "${jdk}" PARENT_SCOPE)
  endif()
endfunction()
