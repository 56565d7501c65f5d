#!/usr/bin/env bash
# scripts/check-includes against small trees whose layer order and faults are known: it must pass
# a clean tree and name each kind of wrong include (upward, sideways, a tool beyond its links, a
# PRIVATE link taken as passed on, a cycle), and honour and police its list of known exceptions.
# The repository's own tree is the test house.include_direction.
# Usage: check_includes.sh SOURCE_DIR
set -euo pipefail
SOURCE=$(cd "$1" && pwd)
CHECK=("${PYTHON:-python3}" "$SOURCE/scripts/check-includes")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# core <- engine <- session (INTERFACE) <- files, strings beside engine, input on strings (which
# links engine PRIVATE), and two tools: calc links engine, maker (in help/) links core alone.
make_tree() {
  local root=$1
  rm -rf "$root"
  mkdir -p "$root"/src/{core,engine,strings,input,session,files,tools} "$root/help" "$root/scripts"
  cat >"$root/CMakeLists.txt" <<'CMAKE'
function(weza_layer name dir)
  file(GLOB srcs ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})  # a comment (with parentheses)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
weza_layer(weza_core core)
weza_layer(weza_engine engine weza_core)
weza_layer(weza_strings strings weza_core)
target_link_libraries(weza_strings PRIVATE weza_engine)
weza_layer(weza_input input weza_strings)
add_library(weza_session INTERFACE)
target_link_libraries(weza_session INTERFACE weza_engine)
weza_layer(weza_files files
  weza_session)
add_executable(calc src/tools/calc.cpp "src/tools/calc_io.cpp")
target_link_libraries(calc PRIVATE weza_engine $<$<BOOL:OFF>:weza_files>)
add_subdirectory(help)
CMAKE
  echo 'add_executable(maker ${PROJECT_SOURCE_DIR}/src/tools/maker.cpp)
target_link_libraries(maker PRIVATE weza_core)' >"$root/help/CMakeLists.txt"
  printf '#pragma once\n' >"$root/src/core/a.hpp"
  printf '#pragma once\n#include <vector>\n#include "core/a.hpp"\n' >"$root/src/engine/e.hpp"
  printf '#include "engine/e.hpp"\n' >"$root/src/engine/e.cpp"
  printf '#pragma once\n#include "core/a.hpp"\n' >"$root/src/strings/s.hpp"
  printf '#include "strings/s.hpp"\n#include "engine/e.hpp"\n' >"$root/src/strings/s.cpp"
  printf '#pragma once\n#include "strings/s.hpp"\n' >"$root/src/input/i.hpp"
  printf '#pragma once\n#include "engine/e.hpp"\n' >"$root/src/session/v.hpp"
  printf '#pragma once\n#include "session/v.hpp"\n' >"$root/src/files/f.hpp"
  printf '#include "files/f.hpp"\n#include "engine/e.hpp"\n#include "core/a.hpp"\n' \
    >"$root/src/files/f.cpp"
  printf '#pragma once\n#include "core/a.hpp"\n' >"$root/src/tools/calc_io.hpp"
  printf '#include "tools/calc_io.hpp"\n' >"$root/src/tools/calc_io.cpp"
  printf '#pragma once\n#include "engine/e.hpp"\n' >"$root/src/tools/calc_part.hpp"
  printf '#include "tools/calc_part.hpp"\n#include "tools/calc_io.hpp"\n' >"$root/src/tools/calc.cpp"
  printf '#include "core/a.hpp"\n#include "other/x.hpp"\n#include "vector"\n' \
    >"$root/src/tools/maker.cpp"
}

# One case: a name, a change to the clean tree, the exit status expected and a line the output
# must hold (a fixed string).
check_case() {
  local name=$1 change=$2 status=$3 expected=$4
  local root="$WORK/$name" out got=0
  make_tree "$root"
  (cd "$root" && eval "$change")
  out=$("${CHECK[@]}" --root "$root" 2>&1) || got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $name: exit $got, expected $status"; echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  elif ! grep -qxF -- "$expected" <<<"$out"; then
    echo "FAIL $name: no line"; echo "    $expected"; echo "  in:"; echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

known='scripts/include-exceptions.txt'
check_case clean_tree ':' 0 'check-includes: 14 files, every include within the layer order'
check_case upward 'printf "#include \"files/f.hpp\"\n" >>src/engine/e.cpp' 1 \
  'src/engine/e.cpp:2: includes "files/f.hpp": weza_engine (engine) does not link weza_files (files); it may include core, engine'
check_case sideways 'printf "#include \"strings/s.hpp\"\n" >>src/engine/e.hpp' 1 \
  'src/engine/e.hpp:4: includes "strings/s.hpp": weza_engine (engine) does not link weza_strings (strings); it may include core, engine'
check_case header_only_layer 'printf "#include \"files/f.hpp\"\n" >>src/session/v.hpp' 1 \
  'src/session/v.hpp:3: includes "files/f.hpp": weza_session (session) does not link weza_files (files); it may include core, engine, session'
check_case tool_beyond_its_links 'printf "#include \"engine/e.hpp\"\n" >>src/tools/maker.cpp' 1 \
  'src/tools/maker.cpp:4: includes "engine/e.hpp": maker (tools) does not link weza_engine (engine); it may include core, tools'
check_case tool_header_of_its_includer 'printf "#include \"strings/s.hpp\"\n" >>src/tools/calc_part.hpp' 1 \
  'src/tools/calc_part.hpp:3: includes "strings/s.hpp": calc (tools) does not link weza_strings (strings); it may include core, engine, tools'
check_case tool_header_of_another_tool 'printf "#include \"tools/calc_io.hpp\"\n" >>src/tools/maker.cpp' 1 \
  'src/tools/maker.cpp:4: includes "tools/calc_io.hpp": maker (tools) does not link calc (tools); it may include core, tools'
check_case private_link_not_passed_on 'printf "#include \"engine/e.hpp\"\n" >>src/input/i.hpp' 1 \
  'src/input/i.hpp:3: includes "engine/e.hpp": weza_input (input) does not link weza_engine (engine); it may include core, input, strings'
check_case generator_expression_not_a_link 'printf "#include \"files/f.hpp\"\n" >>src/tools/calc.cpp' 1 \
  'src/tools/calc.cpp:3: includes "files/f.hpp": calc (tools) does not link weza_files (files); it may include core, engine, tools'
check_case two_files_include_each_other \
  'printf "#pragma once\n#include \"core/a.hpp\"\n" >src/core/b.hpp; printf "#include \"core/b.hpp\"\n" >>src/core/a.hpp' 1 \
  'src/core/a.hpp:2: includes "core/b.hpp": an include cycle: src/core/a.hpp -> src/core/b.hpp -> src/core/a.hpp'
check_case longer_cycle \
  'printf "#include \"files/f.hpp\"\n" >>src/core/a.hpp' 1 \
  'src/core/a.hpp:2: includes "files/f.hpp": an include cycle: src/core/a.hpp -> src/files/f.hpp -> src/session/v.hpp -> src/engine/e.hpp -> src/core/a.hpp'
check_case no_such_header 'printf "#include \"core/gone.hpp\"\n" >>src/core/a.hpp' 1 \
  'src/core/a.hpp:2: includes "core/gone.hpp": there is no such header in src/'
check_case compiled_by_no_target 'printf "int x;\n" >src/tools/orphan.cpp' 1 \
  'src/tools/orphan.cpp:1: no target of the CMake files compiles it, so what it may include is unknown'
check_case known_exception \
  "printf '#include \"files/f.hpp\"\n' >>src/engine/e.cpp; printf '# a comment\nsrc/engine/e.cpp files/f.hpp\n' >$known" 0 \
  'known, listed in include-exceptions.txt: src/engine/e.cpp:2: includes "files/f.hpp": weza_engine (engine) does not link weza_files (files); it may include core, engine'
check_case exception_names_only_its_include \
  "printf '#include \"files/f.hpp\"\n#include \"strings/s.hpp\"\n' >>src/engine/e.cpp; echo 'src/engine/e.cpp files/f.hpp' >$known" 1 \
  'src/engine/e.cpp:3: includes "strings/s.hpp": weza_engine (engine) does not link weza_strings (strings); it may include core, engine'
check_case stale_exception "echo 'src/engine/e.cpp files/f.hpp' >$known" 1 \
  'src/engine/e.cpp: includes "files/f.hpp": listed in include-exceptions.txt but no longer found: delete its line there'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "ok"
