# Run as a test: no header under src/ includes the full JSON library. Every source that
# includes a component's header would compile it (a third of the whole build's time);
# headers name the type through <nlohmann/json_fwd.hpp> and sources include the rest.
# The web service's requests and replies (src/game/net) hold JSON values as their public
# fields; only the posting code and its tests include them.
file(GLOB_RECURSE headers ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp)
list(FILTER headers EXCLUDE REGEX "/src/game/net/")
set(offenders "")
foreach(header ${headers})
  file(STRINGS ${header} hits REGEX "#[ \t]*include[ \t]*<nlohmann/json\\.hpp>")
  if(hits)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${header})
    list(APPEND offenders ${name})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "These headers include <nlohmann/json.hpp>; include <nlohmann/json_fwd.hpp> "
                      "and move the code that needs the whole library into a source file:\n  ${text}")
endif()
