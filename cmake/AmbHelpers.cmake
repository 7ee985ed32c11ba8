# Adds every direct subdirectory of the current source directory that has a CMakeLists.txt,
# in name order, so that a new program or library only needs its own directory.
function(amb_add_subdirectories)
    file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
           AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# amb_add_test(<name> SOURCES <files...> LIBS <libs...>)
# One test binary per unit or program; every GoogleTest case is registered with CTest.
function(amb_add_test name)
    if(NOT AMB_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    # amb_test_main: GoogleTest's main, and a vb::Err failure never looked at stops the test.
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock amb_test_main)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        TEST_LIST ${name}_TESTS)
    # The environment is set on the discovered tests by a script CTest includes after the
    # discovery: passed through gtest_discover_tests, a list keeps only its first entry.
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "AMB_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        "AMB_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
    set(envScript "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
    file(WRITE "${envScript}"
        "if(${name}_TESTS)\n"
        "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${envScript}")
endfunction()

# amb_add_tests_glob(<name> LIBS <libs...>): a test binary from every *_test.cpp in ./tests.
function(amb_add_tests_glob name)
    cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp")
    if(srcs)
        amb_add_test(${name} SOURCES ${srcs} LIBS ${T_LIBS})
    endif()
endfunction()

# amb_add_program(<name> [EXECUTABLE <exe>] [TEST_DATA] LIBS <libs...> [TEST_LIBS <libs...>]
#                 [QT_TEST_LIBS <libs...>])
# A program: its forms and procedures in <name>_lib (every .cpp of the directory but main.cpp)
# linked with LIBS, the executable <exe> (else <name>) from main.cpp over the Qt host, the
# headless tests of tests/*_test.cpp as <name>_test (with TEST_LIBS) and the windows on the
# real desktop host, tests/qt/*_test.cpp, as <name>_qt_test (with QT_TEST_LIBS; offscreen in
# CI). TEST_DATA tells the headless tests where tests/data is: <NAME>_TEST_DATA.
function(amb_add_program name)
    cmake_parse_arguments(P "TEST_DATA" "EXECUTABLE" "LIBS;TEST_LIBS;QT_TEST_LIBS" ${ARGN})
    if(NOT P_EXECUTABLE)
        set(P_EXECUTABLE ${name})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    add_library(${name}_lib ${sources})
    target_include_directories(${name}_lib PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name}_lib PUBLIC ${P_LIBS})

    add_executable(${P_EXECUTABLE} main.cpp)
    target_link_libraries(${P_EXECUTABLE} PRIVATE ${name}_lib amb_qthost)

    amb_add_tests_glob(${name}_test LIBS ${name}_lib ${P_TEST_LIBS})
    if(NOT AMB_BUILD_TESTS)
        return()
    endif()
    if(P_TEST_DATA)
        string(TOUPPER ${name} upper)
        target_compile_definitions(${name}_test PRIVATE
            ${upper}_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    endif()
    file(GLOB qt_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/qt/*_test.cpp")
    if(qt_tests)
        find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
        amb_add_test(${name}_qt_test SOURCES ${qt_tests}
                     LIBS ${name}_lib amb_qthost ${P_QT_TEST_LIBS} Qt6::Widgets Qt6::Test)
    endif()
endfunction()

# amb_add_fuzz_target(<name> SOURCE <file> LIBS <libs...>)
# A libFuzzer entry point (LLVMFuzzerTestOneInput in <file>) over outside input. The inputs
# that once crashed it, and a few seeds, live in ./corpus/<name>/ beside the source.
# - With AMB_FUZZ (clang) it is the fuzzer <build>/fuzz/<name>, one of the target amb_fuzz.
# - In a test build the same entry point is linked with a replay main and every file of the
#   corpus runs through it as the CTest test <name>_replay.
function(amb_add_fuzz_target name)
    cmake_parse_arguments(F "" "SOURCE" "LIBS" ${ARGN})
    set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
    if(AMB_FUZZ)
        add_executable(${name} ${F_SOURCE})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
        set_property(GLOBAL APPEND PROPERTY AMB_FUZZ_TARGETS "${name}|${corpus}")
    endif()
    if(AMB_BUILD_TESTS)
        add_executable(${name}_replay ${F_SOURCE} "${CMAKE_SOURCE_DIR}/platform/testing/fuzz/replay_main.cpp")
        target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
        set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
        add_test(NAME ${name}_replay COMMAND ${name}_replay "${corpus}")
        set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
    endif()
endfunction()

# amb_programs_folder_under(<dir> <out> [WINDOWED]): the executables among the targets of <dir>
# and below that go to the program folder; with WINDOWED, only the windowed programs of the
# suite (those over the Qt host), so that a program added later is started by the checks and
# benchmarks that start them all.
function(amb_programs_folder_under dir out)
    cmake_parse_arguments(P "WINDOWED" "" "" ${ARGN})
    set(found "")
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(libs ${target} LINK_LIBRARIES)
        get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
        if(type STREQUAL "EXECUTABLE" AND folder STREQUAL "${CMAKE_BINARY_DIR}/bin"
           AND (NOT P_WINDOWED OR "amb_qthost" IN_LIST libs))
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        if(P_WINDOWED)
            amb_programs_folder_under("${child}" below WINDOWED)
        else()
            amb_programs_folder_under("${child}" below)
        endif()
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# amb_windowed_programs_under(<dir> <out>): the windowed programs of the suite among the targets
# of <dir> and below: every executable over the Qt host that goes to the program folder.
function(amb_windowed_programs_under dir out)
    amb_programs_folder_under("${dir}" found WINDOWED)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
