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
# the SYNOPSIS. Inside a section, lines at the margin are paragraphs that
# groff fills; an indented "TERM  text" (two blanks apart), or a TERM alone
# whose text follows further indented, is a tagged paragraph; a "Heading:" of
# its own before an indented line is set in bold. So the page fits any width
# that man uses, and the help texts need no markup.

cmake_minimum_required(VERSION 3.16) # empty lines are list elements too

set(sections Befehle Optionen Exit-Status Dateien Umgebung Beispiele)
set(heading_Befehle BEFEHLE)
set(heading_Optionen OPTIONEN)
set(heading_Exit-Status EXIT-STATUS)
set(heading_Dateien DATEIEN)
set(heading_Umgebung UMGEBUNG)
set(heading_Beispiele BEISPIELE)

# The help's characters that CMake lists would take as structure, replaced
# while the text is cut into lines and put back in the page.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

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

function(split_lines out text)
  if(text STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Text for roff: a dash that starts an option
# (and every dash in such an option or in a path) a minus sign, so that it can
# be copied into a shell; dashes within words stay hyphens.
function(roff_text out text)
  set(boundary "(^|[ (${open_bracket}|,\"=])")
  string(REGEX REPLACE "${boundary}--" "\\1\\\\-\\\\-" text "${text}")
  string(REGEX REPLACE "${boundary}-" "\\1\\\\-" text "${text}")
  set(previous "")
  while(NOT previous STREQUAL text)
    set(previous "${text}")
    string(REGEX REPLACE "(\\\\-[^ ${close_bracket}|]*[^ \\\\${close_bracket}|])-" "\\1\\\\-" text "${text}")
    string(REGEX REPLACE "(/[^ ]*[^ \\\\])-" "\\1\\\\-" text "${text}")
  endwhile()
  # A number and its unit on one line.
  string(REGEX REPLACE "([0-9]) (s|ms|KB|MiB|GiB|Bytes|Baud)([ ,.;)]|$)" "\\1\\\\ \\2\\3" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Options in bold, for the tag of a tagged paragraph and the SYNOPSIS.
function(bold_options out text)
  string(REGEX REPLACE "(^| |${open_bracket}|[|])(\\\\-[^ ${close_bracket}|]*)" "\\1\\\\fB\\2\\\\fR" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(indent_of out line)
  string(REGEX MATCH "^ +" blanks "${line}")
  string(LENGTH "${blanks}" width)
  set(${out} ${width} PARENT_SCOPE)
endfunction()

# A help text's lines as roff paragraphs; see the top of the file.
function(render_body out text)
  split_lines(lines "${text}")
  list(LENGTH lines count)
  set(roff "")
  set(state "")
  set(index 0)
  while(index LESS count)
    list(GET lines ${index} line)
    math(EXPR index "${index} + 1")
    set(next_indent 0)
    if(index LESS count)
      list(GET lines ${index} next)
      if(NOT next STREQUAL "")
        indent_of(next_indent "${next}")
      endif()
    endif()
    if(line STREQUAL "")
      set(state "")
      continue()
    endif()
    indent_of(indent "${line}")
    string(STRIP "${line}" raw)
    roff_text(content "${raw}")
    if(indent EQUAL 0)
      if(state STREQUAL "paragraph")
        string(APPEND roff "${content}\n")
      elseif(state STREQUAL "" AND content MATCHES ":$" AND next_indent GREATER 0)
        string(APPEND roff ".PP\n\\fB${content}\\fR\n")
      else()
        string(APPEND roff ".PP\n${content}\n")
        set(state paragraph)
      endif()
    elseif(state STREQUAL "entry" AND indent GREATER entry_indent)
      string(APPEND roff "${content}\n")
    elseif(state STREQUAL "indented" AND indent EQUAL entry_indent)
      string(APPEND roff "${content}\n")
    else()
      set(entry_indent ${indent})
      if(raw MATCHES "^([^ ]+( [^ ]+)*)(  +)(.*)$")
        set(tag "${CMAKE_MATCH_1}")
        set(description "${CMAKE_MATCH_4}")
        string(LENGTH "${CMAKE_MATCH_1}${CMAKE_MATCH_3}" column)
        roff_text(tag "${tag}")
        roff_text(description "${description}")
        set(description "${description}\n")
      elseif(next_indent GREATER indent)
        set(tag "${content}")
        set(description "")
        math(EXPR column "${next_indent} - ${indent}")
      else()
        string(APPEND roff ".PP\n${content}\n")
        set(state indented)
        continue()
      endif()
      # The tag's width as the help sets it, from its text's continuation
      # lines where they show it; one width for a whole list.
      if(next_indent GREATER indent)
        math(EXPR column "${next_indent} - ${indent}")
      endif()
      if(NOT state STREQUAL "entry")
        set(width ${column})
        if(width GREATER 24)
          set(width 24)
        endif()
      endif()
      # A tag is a literal term (an option, a value, a file): every dash in
      # it a minus sign.
      string(REPLACE "\\-" "-" tag "${tag}")
      string(REPLACE "-" "\\-" tag "${tag}")
      bold_options(tag "${tag}")
      string(APPEND roff ".TP ${width}n\n${tag}\n${description}")
      set(state entry)
    endif()
  endwhile()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# One SYNOPSIS line: the program in bold, its arguments hanging below it.
function(synopsis_line out usage)
  string(REGEX MATCH "^[^ ]+( [a-z][a-z0-9]*)?" program "${usage}")
  string(LENGTH "${program}" length)
  string(SUBSTRING "${usage}" ${length} -1 arguments)
  string(STRIP "${arguments}" arguments)
  roff_text(arguments "${arguments}")
  bold_options(arguments "${arguments}")
  set(${out} ".SY \"${program}\"\n${arguments}\n.YS\n" PARENT_SCOPE)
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
  math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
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
foreach(line IN LISTS lines)
  list(JOIN sections "|" names)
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
    string(APPEND befehle ".SS ${command}\n${line}${command_roff}")
  endforeach()
elseif(text_Befehle)
  render_body(befehle "${text_Befehle}")
endif()

set(page ".\\\" Written from ${NAME} --help by packaging/ManPage.cmake.\n")
string(TOUPPER "${NAME}" title)
string(APPEND page ".TH ${title} 1 ${date} \"ZEL10PROG ${VERSION}\" \"ZEL10PROG\"\n"
                   ".\\\" German text: no English hyphenation patterns, and\n.\\\" no justifying that would stretch the narrow columns.\n.nr HY 0\n.nh\n.ad l\n"
                   ".SH NAME\n${NAME} \\- ${summary}\n"
                   ".SH ÜBERSICHT\n${synopsis}"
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
