# Builds the balance table from `tarmaq-cli balance` and writes it (MODE write) or holds it
# against the committed one (MODE check). Both check the goals: with the default rules
# the best single car finishes a 1-lap race with probability at least 0.97 and a 3-lap
# race at least 0.9, and spends at least 2 wear points a lap.
file(GLOB tracks ${DATA}/Tracks/*.trk)
file(GLOB classes ${DATA}/Classes/*.cls)
list(SORT tracks)
list(SORT classes)

set(rows "")
set(missed "")
foreach(track IN LISTS tracks)
  foreach(class IN LISTS classes)
    set(cells "")
    foreach(laps 1 3)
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
  endforeach()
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

file(READ ${TABLE} committed)
if(NOT committed STREQUAL table)
  string(REGEX MATCHALL "\\|[^\n]*" newRows "${table}")
  string(REGEX MATCHALL "\\|[^\n]*" oldRows "${committed}")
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
