#!/usr/bin/env bash
# The house style and the fault checks.
#   scripts/lint.sh --check           names every C++ file clang-format would change; exit 1 if any
#   scripts/lint.sh --fix             formats those files in place
#   scripts/lint.sh --tidy [FILE...]  clang-tidy on FILEs, or on the C++ files changed against
#                                     origin/main (HEAD~1 without it); exit 1 on a warning-as-error
#                                     (BEATWAY_TIDY_MAX_FILES: changed sets larger than this are left
#                                     to a run that names them, since each file takes seconds)
# The files are the C++ sources under src, tests, bench, fuzz, server and tools
# that git tracks or would add (new, not ignored). clang-tidy reads the compile
# commands of BEATWAY_BUILD_DIR (default: build-test, the folder scripts/test.sh
# builds), configuring that folder when it has none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
caller="$PWD"
cd "$root"

# Files kept as they are written (generated or third-party code). One path a
# line, relative to the root. None today: the JSON and test libraries come
# from the system, and nothing generated is checked in.
excluded=(
)

jobs="$(nproc)"
dirs=(src tests bench fuzz server tools)

usage() {
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# The formatter the style was tuned with; another major version formats some
# constructs differently, so say so instead of failing on its opinion.
pick_tool() {
  local name="$1" override="$2"
  if [ -n "$override" ]; then echo "$override"; return; fi
  if command -v "$name-14" >/dev/null; then echo "$name-14"; return; fi
  if command -v "$name" >/dev/null; then echo "$name"; return; fi
  echo "lint.sh: $name is not installed (apt-get install clang-format clang-tidy)" >&2
  exit 2
}

is_cxx() {
  case "$1" in *.cpp | *.h | *.hpp | *.cc) return 0 ;; *) return 1 ;; esac
}

is_excluded() {
  local f="$1" e
  for e in "${excluded[@]+"${excluded[@]}"}"; do
    [ "$f" = "$e" ] && return 0
  done
  return 1
}

# Every C++ file the style covers, one a line.
style_files() {
  local f
  git ls-files --cached --others --exclude-standard -- "${dirs[@]}" | sort -u | while IFS= read -r f; do
    if is_cxx "$f" && [ -f "$f" ] && ! is_excluded "$f"; then printf '%s\n' "$f"; fi
  done
}

# The files clang-format would change, one a line, sorted.
unformatted() {
  local fmt="$1"
  style_files | tr '\n' '\0' |
    xargs -0 -r -P "$jobs" -n 16 sh -c 'fmt="$1"; shift; for f; do "$fmt" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' _ "$fmt" |
    sort
}

check_version() {
  local fmt="$1" v
  v="$("$fmt" --version | sed -n 's/.*version \([0-9][0-9]*\).*/\1/p')"
  if [ "$v" != 14 ]; then
    echo "lint.sh: $fmt is version ${v:-unknown}; the style is tuned for clang-format 14" >&2
  fi
}

run_check() {
  local fmt list
  fmt="$(pick_tool clang-format "${CLANG_FORMAT:-}")"
  check_version "$fmt"
  list="$(unformatted "$fmt")"
  if [ -n "$list" ]; then
    printf '%s\n' "$list"
    echo "lint.sh: $(printf '%s\n' "$list" | wc -l) file(s) need formatting (scripts/lint.sh --fix)" >&2
    exit 1
  fi
}

run_fix() {
  local fmt list
  fmt="$(pick_tool clang-format "${CLANG_FORMAT:-}")"
  check_version "$fmt"
  list="$(unformatted "$fmt")"
  [ -z "$list" ] && return 0
  printf '%s\n' "$list" | tr '\n' '\0' | xargs -0 -r -P "$jobs" -n 16 "$fmt" --style=file -i
  printf '%s\n' "$list"
  # Formatting twice must change nothing: otherwise the check would never pass.
  list="$(unformatted "$fmt")"
  if [ -n "$list" ]; then
    printf '%s\n' "$list" >&2
    echo "lint.sh: these files still differ after formatting" >&2
    exit 1
  fi
}

# The C++ files changed against origin/main, or against HEAD~1 without it,
# including changes not committed yet.
changed_files() {
  local base f
  if git rev-parse --verify -q origin/main >/dev/null; then
    base="$(git merge-base origin/main HEAD)"
  elif git rev-parse --verify -q HEAD~1 >/dev/null; then
    base=HEAD~1
  else
    echo "lint.sh: no origin/main and no HEAD~1 to compare with" >&2
    exit 2
  fi
  { git diff --name-only --diff-filter=d "$base" -- "${dirs[@]}"; git ls-files --others --exclude-standard -- "${dirs[@]}"; } |
    sort -u | while IFS= read -r f; do
      if is_cxx "$f" && [ -f "$f" ] && ! is_excluded "$f"; then printf '%s\n' "$f"; fi
    done
}

run_tidy() {
  local tidy build db named=0 f stem unit missing=0
  tidy="$(pick_tool clang-tidy "${CLANG_TIDY:-}")"
  build="${BEATWAY_BUILD_DIR:-$root/build-test}"
  db="$build/compile_commands.json"
  if [ ! -f "$db" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=ON -DBEATWAY_BENCH=ON >/dev/null
  fi
  local files=()
  if [ $# -gt 0 ]; then
    named=1
    files=("$@")
  else
    while IFS= read -r f; do files+=("$f"); done < <(changed_files)
    local most="${BEATWAY_TIDY_MAX_FILES:-}"
    if [ -n "$most" ] && [ "${#files[@]}" -gt "$most" ]; then
      echo "lint.sh: ${#files[@]} changed files, more than $most: clang-tidy left to 'scripts/lint.sh --tidy FILE...'" >&2
      return 0
    fi
  fi
  # A header is checked through the source file of the same name; its
  # findings show through the header filter of .clang-tidy.
  local units=()
  for f in "${files[@]+"${files[@]}"}"; do
    case "$f" in /*) ;; *) [ "$named" = 1 ] && f="$caller/$f" ;; esac
    case "$f" in /*) f="$(realpath -m "$f")"; f="${f#"$root"/}" ;; esac
    unit="$f"
    case "$f" in
      *.h | *.hpp)
        stem="${f%.*}"
        unit=""
        for ext in cpp cc; do
          if [ -f "$stem.$ext" ]; then unit="$stem.$ext"; break; fi
        done
        ;;
    esac
    if [ -n "$unit" ] && grep -qF "\"$root/$unit\"" "$db"; then
      units+=("$root/$unit")
    elif [ "$named" = 1 ]; then
      echo "lint.sh: $f is not in $db; not checked" >&2
      missing=1
    else
      echo "lint.sh: $f has no compiled source of its own in the build; skipped" >&2
    fi
  done
  if [ ${#units[@]} -eq 0 ]; then
    echo "lint.sh: no files to check with clang-tidy" >&2
    return "$missing"
  fi
  # Each file's findings are printed in one piece so parallel runs do not interleave.
  local status=0 codes
  set +e
  printf '%s\0' "${units[@]}" | sort -zu |
    xargs -0 -r -P "$jobs" -n 1 sh -c 'out="$("$0" -p "$1" --quiet "$2" 2>&1)"; rc=$?; [ -n "$out" ] && printf "%s\n" "$out"; exit $rc' "$tidy" "$build" |
    grep -vE '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$'
  codes=("${PIPESTATUS[@]}")
  set -e
  [ "${codes[2]}" = 0 ] || status=1
  if [ "$missing" = 1 ]; then status=1; fi
  return "$status"
}

[ $# -ge 1 ] || usage
mode="$1"
shift
case "$mode" in
  --check) [ $# -eq 0 ] || usage; run_check ;;
  --fix) [ $# -eq 0 ] || usage; run_fix ;;
  --tidy) run_tidy "$@" ;;
  *) usage ;;
esac
