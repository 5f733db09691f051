# The pinyin tables are generated at build time from four Debian packages (scripts/setup.sh
# installs them): unicode-data (Unihan readings), rime-data-terra-pinyin (the tones and weights
# of words), elpa-pyim-basedict and pinyin-database (which readings a word has), with the opencc
# command.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(XF_OPENCC_COMMAND opencc REQUIRED)

set(XF_UNIHAN_READINGS "/usr/share/unicode/Unihan_Readings.txt.bz2"
    CACHE FILEPATH "Unihan readings (Debian package unicode-data)")
file(GLOB _xf_pyim_dicts "/usr/share/emacs/site-lisp/elpa-src/pyim-basedict-*/pyim-basedict.pyim")
list(SORT _xf_pyim_dicts)
list(POP_BACK _xf_pyim_dicts _xf_pyim_dict)
set(XF_PYIM_BASEDICT "${_xf_pyim_dict}" CACHE FILEPATH "pyim-basedict word list (Debian package elpa-pyim-basedict)")
set(XF_TERRA_PINYIN "/usr/share/rime-data/terra_pinyin.dict.yaml"
    CACHE FILEPATH "terra_pinyin dictionary (Debian package rime-data-terra-pinyin)")
set(XF_TERRA_TABLE "/usr/share/rime-data/build/terra_pinyin.table.txt"
    CACHE FILEPATH "terra_pinyin weighted table (Debian package rime-data-terra-pinyin)")
set(XF_PINYIN_DATABASE "/usr/share/pinyin-database/main.db"
    CACHE FILEPATH "pinyin phrase database (Debian package pinyin-database)")

foreach(_xf_input IN ITEMS XF_UNIHAN_READINGS XF_PYIM_BASEDICT XF_TERRA_PINYIN XF_TERRA_TABLE XF_PINYIN_DATABASE)
    if(NOT EXISTS "${${_xf_input}}")
        message(FATAL_ERROR "缺少拼音数据 ${_xf_input}（请先运行 scripts/setup.sh）/ "
                            "pinyin data ${_xf_input} missing: run scripts/setup.sh")
    endif()
endforeach()

set(XF_PINYIN_DATA_CPP "${CMAKE_BINARY_DIR}/generated/PinyinData.cpp")
add_custom_command(
    OUTPUT "${XF_PINYIN_DATA_CPP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/pinyin_data.py"
            "${XF_UNIHAN_READINGS}" "${XF_PYIM_BASEDICT}" "${XF_TERRA_PINYIN}" "${XF_TERRA_TABLE}"
            "${XF_PINYIN_DATABASE}" "${XF_OPENCC_COMMAND}" "${XF_PINYIN_DATA_CPP}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/pinyin_data.py" "${XF_UNIHAN_READINGS}" "${XF_PYIM_BASEDICT}"
            "${XF_TERRA_PINYIN}" "${XF_TERRA_TABLE}" "${XF_PINYIN_DATABASE}"
    COMMENT "Generating the pinyin tables"
    VERBATIM)
