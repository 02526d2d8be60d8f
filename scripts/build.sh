#!/usr/bin/env bash
# Configures and builds. Prints the build directory on its last line.
#   build.sh              Qt 5, in build/
#   build.sh --qt6        Qt 6, in build-qt6/ (-O1 with line tables: a check
#                         that the sources build and pass with Qt 6, compiled
#                         in about two thirds of the time of -O2 -g)
#   build.sh --sanitize   Qt 5 with ASan + UBSan, in build-sanitize/
#   build.sh --qt6 --sanitize
#                         Qt 6 with ASan + UBSan, in build-qt6-sanitize/ (CI's
#                         one build for both checks)
# The sanitizer builds leave out the benchmark programs (W4_BENCH=OFF): their
# figures are taken from the plain build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sanitize=OFF
qt=5
dir="$root/build"
flags=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=ON ;;
    --qt6) qt=6 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
if [ "$sanitize" = ON ]; then
  flags=(-DW4_BENCH=OFF)
  if [ "$qt" = 6 ]; then dir="$root/build-qt6-sanitize"; else dir="$root/build-sanitize"; fi
elif [ "$qt" = 6 ]; then
  dir="$root/build-qt6"
  flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
fi

"$root/scripts/install-deps.sh" $([ "$qt" = 6 ] && echo --qt6)
cmake -S "$root" -B "$dir" -DW4_SANITIZE="$sanitize" -DW4_QT_MAJOR="$qt" "${flags[@]}" >/dev/null
cmake --build "$dir" -j2
echo "$dir"
