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
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;AMB_SOURCE_DIR=${CMAKE_SOURCE_DIR};AMB_BIN_DIR=${CMAKE_BINARY_DIR}/bin;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
endfunction()

# amb_add_tests_glob(<name> LIBS <libs...>): a test binary from every *_test.cpp in ./tests.
function(amb_add_tests_glob name)
    cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp")
    if(srcs)
        amb_add_test(${name} SOURCES ${srcs} LIBS ${T_LIBS})
    endif()
endfunction()
