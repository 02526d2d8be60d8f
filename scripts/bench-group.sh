#!/usr/bin/env bash
# w4ctl --group against W4_BENCH_GROUP (64) processors of one w4sim, against
# the same preset applied to one processor in the same run: the time from
# start to exit of
#   one       w4ctl --tcp ... preset apply FILE (one processor), and
#   group     w4ctl --group all preset apply FILE (every processor at once),
# each a preset of 30 values (two presets taken in turn, so every run sends
# all 30), median and worst of W4_BENCH_RUNS (5) runs, and the floor both
# stand on: 30 send ticks + 1 s. Loopback only. Prints Markdown table rows;
# scripts/bench.sh adds them to its table.
#
# W4_BENCH_BUILD_DIR  where w4ctl and w4sim are built (default: build/)
# W4_BENCH_INTERVAL   the send tick in ms (default 250, w4ctl's own)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${W4_BENCH_BUILD_DIR:-$root/build}
count=${W4_BENCH_GROUP:-64}
runs=${W4_BENCH_RUNS:-5}
interval=${W4_BENCH_INTERVAL:-250}
ctl="$dir/src/ctl/w4ctl"
sim="$dir/src/sim/w4sim"
for program in "$ctl" "$sim"; do
  [ -x "$program" ] || { echo "$program was not built" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/w4benchgroup.XXXXXX)
simpid=""
cleanup() {
  [ -n "$simpid" ] && kill "$simpid" 2>/dev/null && wait "$simpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

"$sim" --listen 127.0.0.1 --tcp-port 0 --count "$count" >"$tmp/ready" 2>"$tmp/sim.err" &
simpid=$!
for _ in $(seq 100); do grep -q READY "$tmp/ready" && break; sleep 0.1; done
ports=$(sed -n 's/^READY tcp=\([0-9,]*\) .*/\1/p' "$tmp/ready")
[ -n "$ports" ] || { echo "w4sim did not start: $(cat "$tmp/sim.err")" >&2; exit 1; }

# The workspace: processor N on the Nth port, all of them in group "all".
{
  echo '{"format":"w4control workspace","version":1,"devices":['
  i=0
  for p in ${ports//,/ }; do
    i=$((i + 1))
    [ $i -gt 1 ] && echo ','
    printf '{"name":"p%d","link":"tcp:127.0.0.1:%d"}' "$i" "$p"
  done
  echo '],"groups":[{"name":"all","devices":['
  for n in $(seq "$count"); do
    [ "$n" -gt 1 ] && echo ','
    printf '"p%d"' "$n"
  done
  echo ']}]}'
} >"$tmp/workspace.json"

# 30 values: seven picture values in each of the four windows, the layout and
# the stacking; preset b differs from a in every one of them.
preset() { # luminance base, layout, stacking
  local w fields=""
  for w in 1 2 3 4; do
    fields+="{\"window\":$w,\"luminance\":$(($1 + w)),\"contrastRatio\":$((90 + $1 + w)),"
    fields+="\"saturability\":$((80 + $1 + w)),\"hue\":$(($1 - w)),\"horizontalSharpness\":$(($1 / 10 + w)),"
    fields+="\"verticalSharpness\":$(($1 / 10 + w + 1)),\"blueCorrection\":$(($1 / 40 + w - 1))}"
    [ $w -lt 4 ] && fields+=","
  done
  echo "{\"format\":\"w4control preset\",\"version\":1,\"layout\":\"$2\",\"stacking\":$3,\"windows\":[$fields]}"
}
preset 10 2x2 "[4,3,2,1]" >"$tmp/a.json"
preset 40 1x2 "[1,2,3,4]" >"$tmp/b.json"

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
first=${ports%%,*}
one=() group=()
for r in $(seq "$runs"); do
  for target in one group; do
    for file in a b; do
      start=$(now_ms)
      if [ $target = one ]; then
        "$ctl" --tcp "127.0.0.1:$first" --interval "$interval" --json preset apply "$tmp/$file.json" >"$tmp/out" || true
      else
        "$ctl" --workspace "$tmp/workspace.json" --group all --interval "$interval" --json preset apply "$tmp/$file.json" >"$tmp/out" || true
      fi
      took=$(($(now_ms) - start))
      sent=$(grep -o '"0[0-9A-F]\{7\}"' "$tmp/out" | wc -l)
      ok=$(grep -c '"ok":true' "$tmp/out" || true)
      [ $target = one ] && one+=("$took") || group+=("$took")
      echo "$target run $r preset $file: $took ms, $sent commands sent" >&2
      if [ $target = group ] && ! grep -q '^{"devices".*"ok":true}$' "$tmp/out"; then
        echo "group run $r preset $file did not succeed everywhere: $(head -c 400 "$tmp/out")" >&2
      fi
    done
  done
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
worst() { printf '%s\n' "$@" | sort -g | tail -n 1; }
floor=$((30 * interval + 1000))
m1=$(median "${one[@]}") mg=$(median "${group[@]}")
echo "| w4ctl preset apply of 30 values (read, send, read again), one processor over TCP, median / worst of $((runs * 2)) | ${m1} / $(worst "${one[@]}") ms | floor 30 ticks of $interval ms + 1 s = $floor ms | $(awk -v a="$m1" -v b="$floor" 'BEGIN { printf "%.2f", a / b }') |"
echo "| the same with --group on $count processors at once (one w4sim --count $count) | ${mg} / $(worst "${group[@]}") ms | one processor ${m1} ms | $(awk -v a="$mg" -v b="$m1" 'BEGIN { printf "%.2f", a / b }') |"
echo "| the same, against the floor | ${mg} ms | floor $floor ms | $(awk -v a="$mg" -v b="$floor" 'BEGIN { printf "%.2f", a / b }') |"
