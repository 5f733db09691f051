# cmake -DCLI=<xingfan-cli> -DTEMPLATE=<xingfan-cli.bash.in> -DOUTPUT=<file> -P XfCompletion.cmake
# Writes the bash completion of the command-line program with the commands its own --help lists,
# so the completion never falls out of step with the program.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "xingfan-cli --help failed: ${status}")
endif()
string(REGEX MATCHALL "\n  ([a-z][a-z0-9-]*) " lines "${help}")
set(commands "")
foreach(line ${lines})
    string(STRIP "${line}" name)
    list(APPEND commands ${name})
endforeach()
if(NOT commands)
    message(FATAL_ERROR "no commands found in the help of ${CLI}")
endif()
list(JOIN commands " " XF_CLI_COMMANDS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
