# Writes what hmktool's completion and manual page are made from, its version, its help with
# every command's options and its completion script, to HELP, and leaves HELP untouched when that is what it
# already holds, so that nothing made from it is made again: run as
#   cmake -DHMKTOOL=... -DHELP=... -P hmktool_help.cmake
execute_process(COMMAND ${HMKTOOL} --help-all OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hmktool --help-all failed: ${status}")
endif()
execute_process(COMMAND ${HMKTOOL} --bash-completion OUTPUT_VARIABLE completion
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hmktool --bash-completion failed: ${status}")
endif()
execute_process(COMMAND ${HMKTOOL} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hmktool --version failed: ${status}")
endif()
set(text "${version}\n${help}\n${completion}")
if(EXISTS ${HELP})
    file(READ ${HELP} old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE ${HELP} "${text}")
