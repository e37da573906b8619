# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Turns the text of `vintrel-gen --help` into its manual page, so that both always say the same.
# cmake -DHELP=help.txt -DOUT=vintrel-gen.1 -DVERSION=x -DDATE=y -P help2roff.cmake
#
# The help text: "Aufruf: SYNOPSIS", the description up to an empty line, then option lines
# "  OPTION   text".

function(roff_escape text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REPLACE "ä" "\\(:a" text "${text}")
    string(REPLACE "ö" "\\(:o" text "${text}")
    string(REPLACE "ü" "\\(:u" text "${text}")
    string(REPLACE "Ä" "\\(:A" text "${text}")
    string(REPLACE "Ö" "\\(:O" text "${text}")
    string(REPLACE "Ü" "\\(:U" text "${text}")
    string(REPLACE "ß" "\\(ss" text "${text}")
    string(REPLACE "\"" "\\(dq" text "${text}")
    # A line that begins with a dot or an apostrophe would be read as a request.
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${HELP}" lines ENCODING UTF-8)
set(synopsis "")
set(description "")
set(options "")
set(lists "")
set(part synopsis)
foreach(line IN LISTS lines)
    if(part STREQUAL "synopsis")
        if(NOT line MATCHES "^Aufruf: ([^ ]+) (.*)$")
            message(FATAL_ERROR "help text does not begin with \"Aufruf:\": ${line}")
        endif()
        roff_escape("${CMAKE_MATCH_1}" program)
        roff_escape("${CMAKE_MATCH_2}" arguments)
        set(synopsis ".B ${program}\n${arguments}\n")
        set(part description)
    elseif(part STREQUAL "description")
        if(line STREQUAL "")
            set(part options)
        else()
            roff_escape("${line}" line)
            string(APPEND description "${line}\n")
        endif()
    elseif(line MATCHES "^  +([^ ].*[^ ]|[^ ]) [ ]+(.*)$")
        roff_escape("${CMAKE_MATCH_1}" option)
        roff_escape("${CMAKE_MATCH_2}" text)
        string(APPEND ${part} ".TP\n.B ${option}\n${text}\n")
    elseif(line MATCHES "^([^ ].*):$")
        # A heading after the options starts a section of its own, listed the way the options are.
        string(TOUPPER "${CMAKE_MATCH_1}" heading)
        roff_escape("${heading}" heading)
        string(APPEND lists ".SH \"${heading}\"\n")
        set(part lists)
    elseif(NOT line STREQUAL "")
        message(FATAL_ERROR "unexpected line in the help text: ${line}")
    endif()
endforeach()
if(options STREQUAL "")
    message(FATAL_ERROR "no options found in the help text")
endif()

# Without hyphenation and justification the page reads word for word as the help does.
file(WRITE "${OUT}" ".TH VINTREL\\-GEN 1 \"${DATE}\" \"Vintrel ${VERSION}\" \"Vintrel\"
.nh
.ad l
.SH NAME
vintrel\\-gen \\- die Seite eines Vintrel-Projekts ohne Fenster erzeugen
.SH \\(:UBERSICHT
${synopsis}.SH BESCHREIBUNG
${description}.SH OPTIONEN
${options}${lists}.SH EXIT-STATUS
.TP
.B 0
Die Seite ist geschrieben; mit \\-\\-check: kein Befund oder nur Warnungen; mit \\-\\-into: jede Seite mit
Marken ist aktuell.
.TP
.B 1
Ein Fehler; die Meldung steht auf der Standardfehlerausgabe, und nichts wurde geschrieben. Mit \\-\\-check:
ein Befund der Art Fehler (mit \\-\\-strict: irgendein Befund), oder das Projekt lässt sich nicht laden. Mit
\\-\\-into: eine Seite konnte nicht aktualisiert werden (die Fehler stehen als \\(dqSEITE: Fehler: TEXT\\(dq auf der
Standardfehlerausgabe), und keine Seite wurde geändert.
.TP
.B 2
Falscher Aufruf; die Hilfe steht auf der Standardfehlerausgabe.
.SH \"SIEHE AUCH\"
.BR vintrel (1)
")
