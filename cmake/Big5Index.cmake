# The Big5 index (index-big5 of the web's Encoding Standard) is generated at build time from the
# copy of the Encoding Standard's indexes in the Debian package libjs-text-encoding (scripts/setup.sh
# installs it) and compiled into the codec module.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(XF_ENCODING_INDEXES "/usr/share/javascript/text-encoding/encoding-indexes.js"
    CACHE FILEPATH "The Encoding Standard's indexes (Debian package libjs-text-encoding)")
if(NOT EXISTS "${XF_ENCODING_INDEXES}")
    message(FATAL_ERROR "缺少 Big5 编码索引 ${XF_ENCODING_INDEXES}（请先运行 scripts/setup.sh）/ "
                        "the Big5 index is missing: run scripts/setup.sh")
endif()

set(XF_BIG5_INDEX_INC "${CMAKE_BINARY_DIR}/generated/Big5Index.inc")
add_custom_command(
    OUTPUT "${XF_BIG5_INDEX_INC}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/big5_index.py" "${XF_ENCODING_INDEXES}"
            "${XF_BIG5_INDEX_INC}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/big5_index.py" "${XF_ENCODING_INDEXES}"
    COMMENT "Generating the Big5 index"
    VERBATIM)
