#!/usr/bin/env bash
# Save files written by the .NET runtime's own BinaryFormatter, for the C++ reader's tests, and a
# check that the files our writer makes load in .NET. Needs Debian's Mono (mono-mcs and
# mono-runtime), which the project's tests do not: they read only the committed files.
#
#   tools/save-fixtures/run.sh fixtures
#       rebuilds tests/progression/fixtures/dotnet/: <name>.gd written by BinaryFormatter, and
#       <name>.json, the same record as .NET sees it in the shape `padvinder-save dump` prints.
#   tools/save-fixtures/run.sh check PADVINDER_SAVE
#       with the padvinder-save program given: writes each fixture's record and a new save with
#       our writer into tests/progression/fixtures/ours/<name>.gd, loads each in .NET, and
#       compares what .NET read with what we wrote. The tests then hold our writer to exactly
#       these bytes, so after a change to the writer run this again and commit the result.
#   tools/save-fixtures/run.sh bench BENCH_SAVE_DATA
#       with the bench_save_data program given: its full record written and read back by our
#       codec, then by the .NET BinaryFormatter (run both pinned: taskset -c 3 tools/...).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
fixtures=$top/tests/progression/fixtures

command -v mcs >/dev/null && command -v mono >/dev/null || {
  echo "needs Mono: apt-get install mono-mcs mono-runtime" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The classes must live in a library named as the game's (Assembly-CSharp, version 0.0.0.0).
mcs -nologo -out:"$work/Assembly-CSharp.exe" "$here/SaveFixtures.cs"

case "${1:-}" in
  fixtures)
    rm -rf "$fixtures/dotnet"
    mono "$work/Assembly-CSharp.exe" fixtures "$fixtures/dotnet"
    ls -l "$fixtures/dotnet"
    ;;
  check)
    tool=${2:?usage: run.sh check PATH/TO/padvinder-save}
    mkdir -p "$fixtures/ours"
    names=()
    for json in "$fixtures"/dotnet/*.json; do
      name=$(basename "$json" .json)
      "$tool" write "$json" "$fixtures/ours/$name.gd"
      names+=("$name")
    done
    "$tool" new "$fixtures/ours/new.gd"
    names+=(new)
    status=0
    for name in "${names[@]}"; do
      "$tool" dump "$fixtures/ours/$name.gd" >"$work/$name.ours.json"
      if ! mono "$work/Assembly-CSharp.exe" dump "$fixtures/ours/$name.gd" >"$work/$name.dotnet.json"; then
        echo "FAIL $name: .NET cannot read our file"
        status=1
      elif python3 "$here/same_record.py" "$work/$name.dotnet.json" "$work/$name.ours.json"; then
        echo "ok   $name: .NET reads what we wrote"
      else
        echo "FAIL $name: .NET reads something else"
        diff "$work/$name.dotnet.json" "$work/$name.ours.json" || true
        status=1
      fi
    done
    exit $status
    ;;
  bench)
    program=${2:?usage: run.sh bench PATH/TO/bench_save_data}
    PADVINDER_WRITE_RECORD="$work/full.gd" "$program" --benchmark_filter=EncodeDecode
    mono "$work/Assembly-CSharp.exe" bench "$work/full.gd" 20000
    ;;
  *)
    sed -n '2,18p' "$0" >&2
    exit 1
    ;;
esac
