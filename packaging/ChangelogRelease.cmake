# Reads the newest entry of the package's change log, where each release is
# written down anyway, so the software centre's release line can repeat it:
# sets SPINTA_RELEASE_DATE (YYYY-MM-DD) from the entry's signature line.
set(spinta_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${spinta_changelog})
file(STRINGS ${spinta_changelog} spinta_changelog_top LIMIT_COUNT 1)
file(STRINGS ${spinta_changelog} spinta_changelog_signature REGEX "^ -- " LIMIT_COUNT 1)

string(REPLACE "." "\\." spinta_version_pattern ${PROJECT_VERSION})
if(NOT spinta_changelog_top MATCHES "^spinta \\(${spinta_version_pattern}\\) ")
  message(WARNING "packaging/changelog: the newest entry is not for version ${PROJECT_VERSION}")
endif()
if(NOT spinta_changelog_signature MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry has no signature line with a date")
endif()
set(spinta_day ${CMAKE_MATCH_1})
set(spinta_year ${CMAKE_MATCH_3})
set(spinta_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND spinta_months ${CMAKE_MATCH_2} spinta_month)
math(EXPR spinta_month "${spinta_month} + 1")
string(REGEX REPLACE "^(.)$" "0\\1" spinta_month ${spinta_month})
string(REGEX REPLACE "^(.)$" "0\\1" spinta_day ${spinta_day})
set(SPINTA_RELEASE_DATE ${spinta_year}-${spinta_month}-${spinta_day})
