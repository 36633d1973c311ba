# Writes hmktool's bash completion and its manual page from the program's own help, so both
# say what the built program does: run as
#   cmake -DHMKTOOL=... -DHELP2MAN=... -DCOMPLETION=... -DMANUAL=... -DINCLUDE=... -P hmktool_docs.cmake
# The manual is help2man's page of `hmktool --help` with a COMMANDS section that holds each
# command's `hmktool COMMAND --help`.
execute_process(COMMAND ${HMKTOOL} --bash-completion OUTPUT_FILE ${COMPLETION}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hmktool --bash-completion failed: ${status}")
endif()

if(NOT HELP2MAN)
    return()
endif()
execute_process(COMMAND ${HMKTOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hmktool --help failed: ${status}")
endif()
# The commands: the lines of the "Subcommands:" list, a name indented by two blanks.
string(REGEX REPLACE "^.*\nSubcommands:\n" "" listed "${help}")
string(REGEX MATCHALL "(^|\n)  [a-z]+ " names "${listed}")
set(section "[COMMANDS]\n")
foreach(name IN LISTS names)
    string(STRIP "${name}" command)
    execute_process(COMMAND ${HMKTOOL} ${command} --help OUTPUT_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "hmktool ${command} --help failed: ${status}")
    endif()
    # Kept as written, line for line: roff's escape character and its hyphen escaped.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(APPEND section ".SS ${command}\n.nf\n${text}.fi\n")
endforeach()
# The sections no help holds: the text format, the exit status, the files and examples.
file(READ ${CMAKE_CURRENT_LIST_DIR}/hmktool_manual.h2m sections)
file(WRITE ${INCLUDE} "${section}${sections}")
# help2man runs the program through the shell, unquoted: it is named from its own folder, so a
# blank in the build folder's name does not split it.
get_filename_component(program_folder ${HMKTOOL} DIRECTORY)
get_filename_component(program_name ${HMKTOOL} NAME)
execute_process(
    COMMAND ${HELP2MAN} --no-info --section=1 --include=${INCLUDE}
            "--name=the Harrowmark map editor's files from the command line" --output=${MANUAL}
            ./${program_name}
    WORKING_DIRECTORY ${program_folder}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed: ${status}")
endif()
