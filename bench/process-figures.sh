#!/usr/bin/env bash
# Whole-process figures of zelvane-cli's patch tools and identify: hyperfine runs each beside its
# floor, alternately in one run, and the medians and their ratio are printed. The floors are a
# plain copy (cp) of the output for the patch tools, and open, one header read, close and one
# line out per file for identify. Replacing an existing output, the tools also wait for the disk.
# Usage: bench/process-figures.sh [BUILD] [DIR]   (DIR holds the pairs; made when missing)
# ROUNDS (7) rounds of RUNS (5) runs each; IDENTIFY_FLOOR another build's floor program.
set -euo pipefail
build="$(realpath "${1:-build}")"
dir="${2:-$(mktemp -d)}"
here="$(dirname "$(realpath "$0")")"
cli="$build/bin/zelvane-cli"
[ -f "$dir/small.orig" ] || python3 "$here/make-pairs.py" "$dir"
cd "$dir"
json="$(mktemp)"
trap 'rm -f "$json" out.bin new.ips new.bps' EXIT

# run NAME TOOL FLOOR [OUTPUT]: median ms of each and the median of their ratios. The two take
# turns, a round of RUNS runs each at a time, so that a machine that speeds up or slows down during
# the run moves both alike. OUTPUT is removed before each run, so that the tool makes a new file
# rather than replacing one (and waiting for the disk).
run() {
  local prepare=(--prepare true)
  [ -n "${4:-}" ] && prepare=(--prepare "rm -f $4")
  local rounds=()
  for round in $(seq "${ROUNDS:-7}"); do
    hyperfine -N --warmup 2 --runs "${RUNS:-5}" --style none --output=pipe \
      --export-json "$json.$round" "${prepare[@]}" "$2" "$3" >/dev/null 2>&1
    rounds+=("$json.$round")
  done
  python3 - "$1" "${rounds[@]}" <<'PY'
import json, statistics, sys
pairs = [[r["median"] * 1000 for r in json.load(open(f))["results"]] for f in sys.argv[2:]]
tool = statistics.median(t for t, _ in pairs)
floor = statistics.median(f for _, f in pairs)
ratio = statistics.median(t / f for t, f in pairs)
print(f"{sys.argv[1]:<44} {tool:8.1f} ms  floor {floor:8.1f} ms  ratio {ratio:5.2f}")
PY
  rm -f "${rounds[@]}"
}

quiet() { "$@" >/dev/null 2>&1; }
quiet "$cli" ips-create small.orig small.mod small.ips
quiet "$cli" bps-create small.orig small.mod2 small2.bps
for p in small mid large; do quiet "$cli" bps-create "$p.orig" "$p.mod" "$p.bps"; done
echo "small.ips: $(stat -c %s small.ips) bytes"
run "ips-create, 4 MiB, 20,000 one-byte changes" "$cli ips-create small.orig small.mod new.ips" \
  "cp small.orig new.ips"
run "ips apply, same pair, replacing" "$cli ips small.orig small.ips out.bin" "cp small.mod out.bin"
run "ips apply, same pair, new file" "$cli ips small.orig small.ips out.bin" "cp small.mod out.bin" \
  out.bin
for p in small mid large; do
  run "bps-create $p" "$cli bps-create $p.orig $p.mod new.bps" "cp $p.orig new.bps"
  run "bps apply $p, new file" "$cli bps $p.orig $p.bps out.bin" "cp $p.mod out.bin" out.bin
done
run "patch ROM A B OUT (an IPS and a BPS), new file" \
  "$cli patch small.orig small.ips small2.bps out.bin --allow-overlap" "cp small.mod out.bin" \
  out.bin
roms="$(echo roms/*)"
floor="${IDENTIFY_FLOOR:-$build/bin/zelvane_identify_floor}"
run "identify, 2,000 files" "$cli identify $roms" "$floor $roms"
