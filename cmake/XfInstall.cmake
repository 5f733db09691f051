# Installs the program, its command-line companion and their desktop integration (desktop entry,
# icons, AppStream metadata, manual pages, bash completion, help pages), and describes the Debian
# package that `cpack -G DEB` builds from them.

set(XF_DATA ${CMAKE_SOURCE_DIR}/data)
set(XF_GENERATED ${CMAKE_BINARY_DIR}/data)
file(MAKE_DIRECTORY ${XF_GENERATED})
find_program(GZIP_PROGRAM gzip REQUIRED)

# xf_gzip(<source> <target-variable>): a manual page or changelog compressed as Debian wants it.
function(xf_gzip source out)
    get_filename_component(name ${source} NAME)
    set(target ${XF_GENERATED}/${name}.gz)
    add_custom_command(OUTPUT ${target}
        COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${target}
        DEPENDS ${source} VERBATIM)
    set(${out} ${target} PARENT_SCOPE)
endfunction()

# The command-line program, its manual page (made from its own --help) and its completion.
if(TARGET xingfan-cli)
    install(TARGETS xingfan-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    find_program(HELP2MAN help2man REQUIRED)
    set(cli_man ${XF_GENERATED}/xingfan-cli.1)
    add_custom_command(OUTPUT ${cli_man}
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1797120000
                ${HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --include=${XF_DATA}/xingfan-cli.h2m
                --output=${cli_man} $<TARGET_FILE:xingfan-cli>
        DEPENDS xingfan-cli ${XF_DATA}/xingfan-cli.h2m VERBATIM)
    xf_gzip(${cli_man} cli_man_gz)

    set(completion ${XF_GENERATED}/xingfan-cli)
    add_custom_command(OUTPUT ${completion}
        COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:xingfan-cli> -DTEMPLATE=${XF_DATA}/xingfan-cli.bash.in
                -DOUTPUT=${completion} -P ${CMAKE_SOURCE_DIR}/cmake/XfCompletion.cmake
        DEPENDS xingfan-cli ${XF_DATA}/xingfan-cli.bash.in ${CMAKE_SOURCE_DIR}/cmake/XfCompletion.cmake VERBATIM)
    add_custom_target(xf_cli_docs ALL DEPENDS ${cli_man_gz} ${completion})

    install(FILES ${cli_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

# The window program and its desktop integration.
if(TARGET xingfan)
    install(TARGETS xingfan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${XF_DATA}/xingfan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    configure_file(${XF_DATA}/cn.xingfan.xingfan.metainfo.xml ${XF_GENERATED}/cn.xingfan.xingfan.metainfo.xml @ONLY)
    install(FILES ${XF_GENERATED}/cn.xingfan.xingfan.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    configure_file(${XF_DATA}/xingfan.1 ${XF_GENERATED}/xingfan.1 @ONLY)
    xf_gzip(${XF_GENERATED}/xingfan.1 app_man_gz)
    add_custom_target(xf_app_docs ALL DEPENDS ${app_man_gz})
    install(FILES ${app_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    # The icons are drawn from the SVG where the program is built (src/app), and installed there.

    install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/xingfan/help)
endif()

# The Debian package's own documents.
configure_file(${XF_DATA}/changelog.Debian.in ${XF_GENERATED}/changelog.Debian @ONLY)
xf_gzip(${XF_GENERATED}/changelog.Debian changelog_gz)
add_custom_target(xf_package_docs ALL DEPENDS ${changelog_gz})
install(FILES ${XF_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A package made here, not from a Debian source package, is native: its changelog is changelog.gz.
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xingfan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "星帆工作室 <xingfan@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-processing workbench for web and WAP page authors")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop workbench that converts, encodes and tidies text: line breaks,
spaces, URL, HTML, Base64, hexadecimal and WAP encodings, MD5 and AES,
simplified and traditional Chinese, pinyin and area-position codes,
calculators and a lunar calendar, with the command-line companion
xingfan-cli. The program speaks Simplified Chinese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
