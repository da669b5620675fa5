# The newest entry of data/changelog is the release being built: its date goes in the man
# pages and the metainfo, and its moment is the packages' time stamp (SOURCE_DATE_EPOCH, as
# dpkg-parsechangelog gives it), so two builds of one release give the same bytes.
#
# xrv_read_changelog(FILE VERSION DATE EPOCH) sets VERSION, DATE (YYYY-MM-DD as written) and
# EPOCH (seconds since 1970, UTC) from the first entry of FILE.
function(xrv_read_changelog file out_version out_date out_epoch)
  file(STRINGS ${file} top LIMIT_COUNT 1)
  if(NOT top MATCHES "^[a-z0-9][a-z0-9+.-]+ \\(([^) ]+)\\) ")
    message(FATAL_ERROR "${file} does not begin with an entry: '${top}'")
  endif()
  set(version ${CMAKE_MATCH_1})

  file(STRINGS ${file} trailer REGEX "^ -- " LIMIT_COUNT 1)
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailer MATCHES "^ -- .+ <[^>]+>  ([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-][0-9][0-9][0-9][0-9])$")
    message(FATAL_ERROR "${file}: the first entry's trailer '${trailer}' is not "
                        "' -- NAME <EMAIL>  Day, DD Mon YYYY HH:MM:SS +ZZZZ'")
  endif()
  set(weekday ${CMAKE_MATCH_1})
  set(day ${CMAKE_MATCH_2})
  list(FIND months ${CMAKE_MATCH_3} month)
  set(year ${CMAKE_MATCH_4})
  set(hour ${CMAKE_MATCH_5})
  set(minute ${CMAKE_MATCH_6})
  set(second ${CMAKE_MATCH_7})
  set(zone ${CMAKE_MATCH_8})
  if(month LESS 0)
    message(FATAL_ERROR "${file}: '${CMAKE_MATCH_3}' is not a month")
  endif()
  math(EXPR month "${month} + 1")

  # Days since 1970-01-01 of a proleptic Gregorian date, counted in years from March.
  set(y ${year})
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR m "(${month} + 9) % 12")
  math(EXPR day_of_year "(153 * ${m} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")

  math(EXPR weekday_index "${days} % 7")
  list(GET weekdays ${weekday_index} expected_weekday)
  if(NOT weekday STREQUAL expected_weekday)
    message(FATAL_ERROR "${file}: ${day} ${CMAKE_MATCH_3} ${year} is a ${expected_weekday}, "
                        "not a ${weekday}")
  endif()

  string(SUBSTRING ${zone} 0 1 zone_sign)
  string(SUBSTRING ${zone} 1 2 zone_hours)
  string(SUBSTRING ${zone} 3 2 zone_minutes)
  math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
                   - (${zone_sign}1) * (${zone_hours} * 3600 + ${zone_minutes} * 60)")

  math(EXPR day "${day}")
  foreach(part month day)
    if(${part} LESS 10)
      set(${part} 0${${part}})
    endif()
  endforeach()
  set(${out_version} ${version} PARENT_SCOPE)
  set(${out_date} ${year}-${month}-${day} PARENT_SCOPE)
  set(${out_epoch} ${epoch} PARENT_SCOPE)
endfunction()

# cpack stamps what it packs with the time it runs unless SOURCE_DATE_EPOCH is set (and strip
# writes it into a Windows program's header); like dpkg-buildpackage, it is the changelog's
# unless the environment already sets one. Call before include(CPack).
macro(xrv_cpack_at_release_time)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
    "  set(ENV{SOURCE_DATE_EPOCH} ${XRV_SOURCE_DATE_EPOCH})\n"
    "endif()\n")
endmacro()

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DCHANGELOG=FILE -P changelog.cmake prints "VERSION DATE EPOCH", for the tests.
  xrv_read_changelog(${CHANGELOG} version date epoch)
  message("${version} ${date} ${epoch}")
  return()
endif()

xrv_read_changelog(${PROJECT_SOURCE_DIR}/data/changelog XRV_CHANGELOG_VERSION XRV_RELEASE_DATE
                   XRV_SOURCE_DATE_EPOCH)
if(NOT XRV_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of data/changelog is for version "
                      "${XRV_CHANGELOG_VERSION}, not ${PROJECT_VERSION}")
endif()
