# Writes a program's manual page from its own help, so the two never differ:
#   cmake -DPROGRAM=<executable> -DNAME=<name> -DVERSION=<version> -DCHANGELOG=<changelog>
#         -DOUTPUT=<file.1.gz> [-DCOMMAND_HELP=<word>] [-DSEE_ALSO=<name,name>] -P ManPage.cmake
#
# The page's date is that of the changelog's latest entry, so that a build
# gives the same page whenever it runs.
#
# What it reads in `PROGRAM --help`:
#   "NAME - summary"  the first paragraph, when it starts so: the NAME line
#   "Aufruf: ..."     the SYNOPSIS
#   "Befehle:", "Optionen:", "Exit-Status:", "Dateien:", "Umgebung:",
#   "Beispiele:"      a line that starts a section of the page; it runs to the
#                     next such line, and what comes before the first is the
#                     DESCRIPTION
# With COMMAND_HELP (zelctl: help), each command listed under "Befehle:" gets
# a subsection from `PROGRAM COMMAND_HELP COMMAND`, its "Aufruf:" line also in
# the SYNOPSIS. ManPageRoff.cmake turns the sections' text into roff.

cmake_minimum_required(VERSION 3.25) # as the project; empty lines are list elements too
include(${CMAKE_CURRENT_LIST_DIR}/ManPageRoff.cmake)

set(sections Befehle Optionen Exit-Status Dateien Umgebung Beispiele)
set(heading_Befehle BEFEHLE)
set(heading_Optionen OPTIONEN)
set(heading_Exit-Status EXIT-STATUS)
set(heading_Dateien DATEIEN)
set(heading_Umgebung UMGEBUNG)
set(heading_Beispiele BEISPIELE)

function(run_help out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} failed: ${status}")
  endif()
  # Backslashes printed as such; done first, as a backslash would also
  # escape the list separators below.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A headed block of a command's help (a "Heading:" line and what follows it
# up to an empty line) that an earlier command's help has word for word, as
# the options of the link to the controller, becomes a reference to that
# command, so that the page says it once.
function(refer_to_shown out text command)
  string(REPLACE "\n\n" ";" blocks "${text}")
  set(result "")
  foreach(block IN LISTS blocks)
    if(block MATCHES "^([^ \n][^\n]*:)\n ")
      string(MD5 key "${block}")
      if(DEFINED shown_${key})
        set(block "${CMAKE_MATCH_1} wie bei ${shown_${key}}.")
      else()
        set(shown_${key} ${command} PARENT_SCOPE)
      endif()
    endif()
    string(APPEND result "${block}\n\n")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The "Aufruf:" line that a help text starts with, and the text after it.
function(take_usage usage_out rest_out text)
  string(REGEX MATCH "^Aufruf: ([^\n]*)" found "${text}")
  set(${usage_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REGEX REPLACE "^Aufruf: [^\n]*\n*" "" text "${text}")
  set(${rest_out} "${text}" PARENT_SCOPE)
endfunction()

# The date of the changelog's latest entry as YYYY-MM-DD.
function(changelog_date out)
  file(STRINGS "${CHANGELOG}" trailers REGEX "^ -- ")
  list(GET trailers 0 trailer)
  if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${CHANGELOG}: no date in \"${trailer}\"")
  endif()
  set(year "${CMAKE_MATCH_3}")
  set(day "${CMAKE_MATCH_1}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  if(month LESS 0)
    message(FATAL_ERROR "${CHANGELOG}: no month in \"${trailer}\"")
  endif()
  math(EXPR month "${month} + 1")
  foreach(part month day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
      set(${part} "0${${part}}")
    endif()
  endforeach()
  set(${out} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

changelog_date(date)
run_help(help --help)

# NAME: the first paragraph when it is "NAME - summary", else the first
# sentence of the description.
string(REGEX MATCH "^${NAME} - [^\n]*(\n[^\n]+)*" name_paragraph "${help}")
if(name_paragraph)
  string(LENGTH "${name_paragraph}" length)
  string(SUBSTRING "${help}" ${length} -1 help)
  string(REGEX REPLACE "^\n+" "" help "${help}")
  string(REPLACE "\n" " " summary "${name_paragraph}")
  string(REGEX REPLACE "^${NAME} - " "" summary "${summary}")
endif()
take_usage(usage help "${help}")
if(NOT usage)
  message(FATAL_ERROR "${PROGRAM} --help has no line \"Aufruf: ...\"")
endif()

# The help cut into its sections.
set(section DESCRIPTION)
set(text_DESCRIPTION "")
foreach(name IN LISTS sections)
  set(text_${name} "")
endforeach()
split_lines(lines "${help}")
list(JOIN sections "|" names)
foreach(line IN LISTS lines)
  if(line MATCHES "^(${names}):( +(.*))?$")
    set(section "${CMAKE_MATCH_1}")
    set(line "${CMAKE_MATCH_3}")
    if(line STREQUAL "")
      continue()
    endif()
  endif()
  string(APPEND text_${section} "${line}\n")
endforeach()

if(NOT name_paragraph)
  string(REGEX REPLACE "^\n+" "" summary "${text_DESCRIPTION}")
  string(REGEX REPLACE "\n\n.*" "" summary "${summary}")
  string(REPLACE "\n" " " summary "${summary}")
  string(REGEX REPLACE "[.:] .*|[.:]$" "" summary "${summary}")
endif()
roff_text(summary "${summary}")
string(REGEX REPLACE "[.]$" "" summary "${summary}")

synopsis_line(synopsis "${usage}")
render_body(description "${text_DESCRIPTION}")

# COMMANDS: with COMMAND_HELP, what the "Befehle:" section says besides its
# list, then every listed command's own help.
if(COMMAND_HELP AND text_Befehle)
  string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9]*" listed "${text_Befehle}")
  string(REGEX REPLACE "(^|\n)   *[^\n]*" "" befehle_text "${text_Befehle}")
  render_body(befehle "${befehle_text}")
  foreach(command IN LISTS listed)
    string(STRIP "${command}" command)
    run_help(command_text ${COMMAND_HELP} ${command})
    take_usage(command_usage command_text "${command_text}")
    refer_to_shown(command_text "${command_text}" ${command})
    synopsis_line(line "${command_usage}")
    string(APPEND synopsis "${line}")
    render_body(command_roff "${command_text}")
    string(APPEND befehle ".SS ${command}\n${line}.YS\n${command_roff}")
  endforeach()
elseif(text_Befehle)
  render_body(befehle "${text_Befehle}")
endif()

set(page ".\\\" Written from ${NAME} --help by packaging/ManPage.cmake.\n")
string(TOUPPER "${NAME}" title)
string(APPEND page ".TH ${title} 1 ${date} \"ZEL10PROG ${VERSION}\" \"ZEL10PROG\"\n"
                   ".\\\" German text: no English hyphenation patterns, and\n.\\\" no justifying that would stretch the narrow columns.\n.nr HY 0\n.nh\n.ad l\n"
                   ".SH NAME\n${NAME} \\- ${summary}\n"
                   ".SH ÜBERSICHT\n${synopsis}.YS\n"
                   ".SH BESCHREIBUNG\n${description}")
if(befehle)
  string(APPEND page ".SH BEFEHLE\n${befehle}")
endif()
foreach(name IN LISTS sections)
  if(NOT name STREQUAL "Befehle")
    if(NOT text_${name})
      message(FATAL_ERROR "${PROGRAM} --help has no section \"${name}:\"")
    endif()
    render_body(roff "${text_${name}}")
    string(APPEND page ".SH ${heading_${name}}\n${roff}")
  endif()
endforeach()

if(SEE_ALSO)
  string(REPLACE "," ";" SEE_ALSO "${SEE_ALSO}")
  list(TRANSFORM SEE_ALSO APPEND " (1)")
  list(TRANSFORM SEE_ALSO PREPEND ".BR ")
  list(JOIN SEE_ALSO ",\n" see_also)
  string(APPEND page ".SH SIEHE AUCH\n${see_also}\n")
endif()

string(REPLACE "${semicolon}" ";" page "${page}")
string(REPLACE "${open_bracket}" "[" page "${page}")
string(REPLACE "${close_bracket}" "]" page "${page}")
string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9nkf "${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} failed")
endif()
