# Builds the balance table from `tarmaq-cli balance` and writes it (MODE write) or holds it
# against the committed one (MODE check). Both check the goals: with the default rules
# the best single car finishes a 1-lap race with probability at least 0.97 and a 3-lap
# race at least 0.9, and spends at least 2 wear points a lap.
#
# The check is kept to seconds: it solves every 1-lap race (a fraction of a second each;
# any change to a circuit or class that matters moves those figures) and the 3-lap race of
# one class a circuit, a different class for each circuit in turn, so that every circuit
# and every class is solved over 3 laps too. The other 3-lap cells are taken from the
# committed table, and their goals checked as they stand. MODE write solves them all.
cmake_minimum_required(VERSION 3.20)

file(GLOB tracks ${DATA}/Tracks/*.trk)
file(GLOB classes ${DATA}/Classes/*.cls)
list(SORT tracks)
list(SORT classes)
list(LENGTH classes classCount)

if(NOT MODE STREQUAL "write")
  file(READ ${TABLE} committed)
  string(REGEX MATCHALL "\\|[^\n]*" oldRows "${committed}")
endif()

set(rows "")
set(missed "")
set(trackIndex 0)
foreach(track IN LISTS tracks)
  set(classIndex 0)
  foreach(class IN LISTS classes)
    math(EXPR sampled "(${trackIndex} - ${classIndex}) % ${classCount}")
    set(cells "")
    foreach(laps 1 3)
      if(laps EQUAL 3 AND NOT MODE STREQUAL "write" AND NOT sampled EQUAL 0)
        # The committed row's 3-lap cells: the circuit and class are named by the 1-lap
        # solve just made.
        set(old "")
        foreach(row IN LISTS oldRows)
          string(FIND "${row}" "| ${trackName} | ${className} |" at)
          if(at EQUAL 0)
            set(old "${row}")
          endif()
        endforeach()
        if(NOT old)
          message(FATAL_ERROR "docs/BALANCE.md has no row for ${trackName} with ${className}."
                  "\nRun the balance-table target and commit the table.")
        endif()
        string(REPLACE "|" ";" oldCells "${old}")
        foreach(cell IN ITEMS "7;rounds" "8;finish" "9;pits" "10;wear")
          list(GET cell 0 i)
          list(GET cell 1 name)
          list(GET oldCells ${i} value)
          string(STRIP "${value}" ${name})
        endforeach()
      else()
        execute_process(COMMAND ${CLI} balance ${track} ${class} --laps ${laps}
                        OUTPUT_VARIABLE json ERROR_VARIABLE err RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR "tarmaq-cli balance ${track} ${class} --laps ${laps}: ${err}")
        endif()
        string(JSON trackName GET "${json}" track)
        string(JSON className GET "${json}" class)
        # The numbers as the tool prints them (the JSON reader would print them again).
        foreach(field roundsPerLap finishProbability pitStops wearPerLap)
          string(REGEX MATCH "\"${field}\":([-0-9.eE+]+)" found "${json}")
          set(${field} "${CMAKE_MATCH_1}")
        endforeach()
        set(rounds ${roundsPerLap})
        set(finish ${finishProbability})
        set(pits ${pitStops})
        set(wear ${wearPerLap})
      endif()
      string(APPEND cells " ${rounds} | ${finish} | ${pits} | ${wear} |")
      if(laps EQUAL 1)
        set(least 0.97)
      else()
        set(least 0.9)
      endif()
      if(finish LESS least OR wear LESS 2)
        list(APPEND missed "${trackName}, ${className}, ${laps} laps: finish ${finish}, wear ${wear} a lap")
      endif()
    endforeach()
    string(APPEND rows "| ${trackName} | ${className} |${cells}\n")
    math(EXPR classIndex "${classIndex} + 1")
  endforeach()
  math(EXPR trackIndex "${trackIndex} + 1")
endforeach()

set(table "# Balance

One car's best play on every shipped circuit with every shipped class, as
`tarmaq-cli balance CIRCUIT CLASS --laps N` solves it with the default rules: the rounds
a lap of a finished race, the probability of finishing, the expected pit stops and the
wear points spent a lap, for races of 1 and 3 laps. The goals every shipped circuit and
class meet: a finish probability of at least 0.97 over 1 lap and 0.9 over 3 laps, and at
least 2 wear points spent a lap, so that no race is without risk.

Rebuilt by `cmake --build build --target balance-table`; the test
`balance_table_is_current` fails when the shipped circuits and classes no longer give
these rows.

| Circuit | Class | 1 lap: rounds a lap | finish | pit stops | wear a lap | 3 laps: rounds a lap | finish | pit stops | wear a lap |
|---|---|--:|--:|--:|--:|--:|--:|--:|--:|
${rows}")

if(missed)
  string(REPLACE ";" "\n  " missed "${missed}")
  set(goals "these races miss the goals:\n  ${missed}")
endif()

if(MODE STREQUAL "write")
  file(WRITE ${TABLE} "${table}")
  if(goals)
    message(WARNING "${goals}")
  endif()
  return()
endif()

if(NOT committed STREQUAL table)
  string(REGEX MATCHALL "\\|[^\n]*" newRows "${table}")
  set(changed "")
  foreach(row IN LISTS newRows)
    list(FIND oldRows "${row}" at)
    if(at EQUAL -1)
      string(APPEND changed "\n  now: ${row}")
    endif()
  endforeach()
  if(NOT changed)
    set(changed "\n  (the text around the table)")
  endif()
  message(FATAL_ERROR
    "docs/BALANCE.md is not what the shipped circuits and classes give; rows that changed:"
    "${changed}\nRun the balance-table target and commit the table.")
endif()
if(goals)
  message(FATAL_ERROR "${goals}")
endif()
