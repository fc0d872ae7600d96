# Writes a program's manual page from its own help, so the two never differ:
#   cmake -DPROGRAM=<executable> -DNAME=<name> -DVERSION=<version> -DOUTPUT=<file.1.gz>
#         [-DSEE_ALSO=<name,name>] -P ManPage.cmake
# The page holds `PROGRAM --help`; when that help lists commands (lines
# "  command ..." under "Befehle:"), each command's `PROGRAM help COMMAND` follows.

function(run_help out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Help text as lines kept as they are: no filling, roff's escape and control
# characters made plain, empty lines as vertical space.
function(verbatim out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(roff ".nf\n")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND roff ".sp\n")
    elseif(line MATCHES "^[.']")
      string(APPEND roff "\\&${line}\n")
    else()
      string(APPEND roff "${line}\n")
    endif()
  endforeach()
  set(${out} "${roff}.fi\n" PARENT_SCOPE)
endfunction()

# The first sentence of the first paragraph that is not the usage line,
# without a leading "name - ".
function(summary out text)
  string(REGEX REPLACE "^Aufruf:[^\n]*\n+" "" text "${text}")
  string(REGEX REPLACE "\n\n.*" "" text "${text}")
  string(REPLACE "\n" " " text "${text}")
  string(REGEX REPLACE "^${NAME} - " "" text "${text}")
  string(REGEX REPLACE "[.:] .*|[.:]$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_help(help --help)
summary(name_line "${help}")
string(TOUPPER "${NAME}" title)
verbatim(description "${help}")
set(page ".TH ${title} 1 \"\" \"ZEL10PROG ${VERSION}\" \"ZEL10PROG\"\n.SH NAME\n${NAME} \\- ${name_line}\n")
string(APPEND page ".SH BESCHREIBUNG\n${description}")

string(REGEX MATCH "Befehle:\n(  [a-z][^\n]*\n|        [^\n]*\n)*" listed "${help}")
string(REGEX MATCHALL "\n  [a-z]+" commands "${listed}")
if(commands)
  string(APPEND page ".SH BEFEHLE\n")
endif()
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  run_help(command_help help ${command})
  verbatim(command_roff "${command_help}")
  string(APPEND page ".SS ${command}\n${command_roff}")
endforeach()

if(SEE_ALSO)
  string(REPLACE "," ";" SEE_ALSO "${SEE_ALSO}")
  list(TRANSFORM SEE_ALSO APPEND " (1)")
  list(TRANSFORM SEE_ALSO PREPEND ".BR ")
  list(JOIN SEE_ALSO ",\n" see_also)
  string(APPEND page ".SH SIEHE AUCH\n${see_also}\n")
endif()

string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9nkf "${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} failed")
endif()
