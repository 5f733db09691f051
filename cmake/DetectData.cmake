# The character table of encoding detection is generated at build time from the Debian package
# rime-essay (a word list with corpus counts; scripts/setup.sh installs it), with the opencc command
# for the simplified and Taiwan forms.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(XF_OPENCC_COMMAND opencc REQUIRED)

set(XF_RIME_ESSAY "/usr/share/rime-data/essay.txt"
    CACHE FILEPATH "word list with corpus counts (Debian package rime-essay)")
if(NOT EXISTS "${XF_RIME_ESSAY}")
    message(FATAL_ERROR "缺少字频数据 ${XF_RIME_ESSAY}（请先运行 scripts/setup.sh）/ "
                        "character frequency data ${XF_RIME_ESSAY} missing: run scripts/setup.sh")
endif()

set(XF_DETECT_DATA_CPP "${CMAKE_BINARY_DIR}/generated/DetectData.cpp")
add_custom_command(
    OUTPUT "${XF_DETECT_DATA_CPP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/detect_data.py" "${XF_RIME_ESSAY}"
            "${XF_OPENCC_COMMAND}" "${XF_DETECT_DATA_CPP}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/detect_data.py" "${XF_RIME_ESSAY}"
    COMMENT "Generating the character table of encoding detection"
    VERBATIM)
