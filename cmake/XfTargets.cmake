# Helpers that turn a folder into a library (its sources listed where it is declared) or a set of
# tests (every test file of the folder).

# xf_core_module(<name> SOURCES <files...> DEPS <targets...>)
#   the listed files of src/core/<name>/ -> static library xf_core_<name>, linking exactly the
#   libraries its files include
function(xf_core_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/${name}/)
    add_library(xf_core_${name} STATIC ${ARG_SOURCES})
    target_include_directories(xf_core_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(xf_core_${name} PUBLIC ${ARG_DEPS})
endfunction()

# xf_ui_module(<name> SOURCES <files...> DEPS <targets...>)
#   the listed files of src/ui/<name>/ -> static library xf_ui_<name> (Qt, automoc)
function(xf_ui_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/${name}/)
    add_library(xf_ui_${name} STATIC ${ARG_SOURCES})
    set_target_properties(xf_ui_${name} PROPERTIES AUTOMOC ON)
    target_include_directories(xf_ui_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(xf_ui_${name} PUBLIC Qt6::Widgets ${ARG_DEPS})
endfunction()

# xf_core_tests(<name> DEPS <targets...>)
#   tests/core/<name>/*.cpp -> one GoogleTest executable test_core_<name>
function(xf_core_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_core_${name} ${sources})
    target_link_libraries(test_core_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_include_directories(test_core_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    gtest_discover_tests(test_core_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core)
endfunction()

# xf_ui_tests(<name> DEPS <targets...>)
#   tests/ui/<name>/Test*.cpp -> one QtTest executable per file, run offscreen
function(xf_ui_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/Test*.cpp)
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        add_executable(${stem} ${source} ${support})
        set_target_properties(${stem} PROPERTIES AUTOMOC ON)
        target_include_directories(${stem} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${stem} PRIVATE ${ARG_DEPS} Qt6::Test)
        add_test(NAME ${stem} COMMAND ${stem})
        set_tests_properties(${stem} PROPERTIES
            LABELS ui
            TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XF_TEST_MODE=1")
    endforeach()
endfunction()
