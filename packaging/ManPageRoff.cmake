# Help text to roff, for ManPage.cmake. Lines at the margin are paragraphs
# that groff fills; an indented "TERM  text" (two blanks apart), or a TERM
# alone whose text follows further indented, is a tagged paragraph; a
# "Heading:" of its own before an indented line is set in bold. So a page
# fits any width that man uses, and the help texts need no markup.

# The help's characters that CMake lists would take as structure, replaced
# while the text is cut into lines and put back in the page.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

function(split_lines out text)
  if(text STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Text for roff (backslashes are "\e" already): a dash that starts an option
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

# The term of a tagged paragraph in raw (a help line without its indent):
# sets ${out}_tag and ${out}_text in roff, and ${out}_width, the columns the
# help gives the term; ${out}_tag is empty for a line that is no term.
function(term_of out raw indent next_indent)
  set(text "")
  if(raw MATCHES "^([^ ]+( [^ ]+)*)(  +)(.*)$")
    set(tag "${CMAKE_MATCH_1}")
    string(LENGTH "${CMAKE_MATCH_1}${CMAKE_MATCH_3}" width)
    roff_text(text "${CMAKE_MATCH_4}")
    set(text "${text}\n")
  elseif(next_indent GREATER indent)
    set(tag "${raw}")
  else()
    set(${out}_tag "" PARENT_SCOPE)
    return()
  endif()
  # Continuation lines show the width best: a term's length counts bytes.
  if(next_indent GREATER indent)
    math(EXPR width "${next_indent} - ${indent}")
  endif()
  # A term is literal (an option, a value, a file): every dash a minus sign.
  string(REPLACE "-" "\\-" tag "${tag}")
  bold_options(tag "${tag}")
  if(tag MATCHES "^[.']")
    set(tag "\\&${tag}")
  endif()
  set(${out}_tag "${tag}" PARENT_SCOPE)
  set(${out}_text "${text}" PARENT_SCOPE)
  set(${out}_width "${width}" PARENT_SCOPE)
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
      indent_of(next_indent "${next}")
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
    elseif((state STREQUAL "term" AND indent GREATER term_indent) OR
           (state STREQUAL "indented" AND indent EQUAL term_indent))
      string(APPEND roff "${content}\n")
    else()
      set(term_indent ${indent})
      term_of(term "${raw}" ${indent} ${next_indent})
      if(term_tag STREQUAL "")
        string(APPEND roff ".PP\n${content}\n")
        set(state indented)
        continue()
      endif()
      # One width for a whole list, at most a third of the line.
      if(NOT state STREQUAL "term")
        set(width ${term_width})
        if(width GREATER 24)
          set(width 24)
        endif()
      endif()
      string(APPEND roff ".TP ${width}n\n${term_tag}\n${term_text}")
      set(state term)
    endif()
  endwhile()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# One SYNOPSIS line: the program in bold, its arguments hanging below it.
# Lines that follow one another without .YS stand without space between.
function(synopsis_line out usage)
  string(REGEX MATCH "^[^ ]+( [a-z][a-z0-9]*)?" program "${usage}")
  string(LENGTH "${program}" length)
  string(SUBSTRING "${usage}" ${length} -1 arguments)
  string(STRIP "${arguments}" arguments)
  roff_text(arguments "${arguments}")
  bold_options(arguments "${arguments}")
  set(${out} ".SY \"${program}\"\n${arguments}\n" PARENT_SCOPE)
endfunction()

