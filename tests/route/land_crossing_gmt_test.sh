#!/usr/bin/env bash
# The first land position of voyroute check against an independent computation on
# the same shoreline data: the great circle sampled here every 0.1 mile, the
# samples tested by GMT's own "gmt select", the first run on land of more than a
# mile. Usage: land_crossing_gmt_test.sh VOYROUTE. Skips (77) without gmt or data.
set -euo pipefail
VOYROUTE=$1
command -v gmt >/dev/null && [ -f /usr/share/gmt-gshhg/binned_GSHHS_i.nc ] || exit 77
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/C"
printf '%s\r\n' '1,"USHANT","AMBROSE","","",0,0,0,"","","","",0,0,0,0,0,"","","",""' \
  '"48-30.0 N","  5-30.0 W","N","W","4830N","00530W","GC","",0' \
  '"","","12.0",12,0,0,"","","","",48.5,5.5' \
  '"40-27.0 N"," 73-49.8 W","N","W","4027N","07350W","GC","",0' \
  '"","","",0,0,0,"","","","",40.45,73.83' '"","",""' >"$folder/C/GCTEST.DAT"
status=0
ours=$("$VOYROUTE" check "$folder/C/GCTEST.DAT") || status=$?
[ "$status" -eq 1 ] || { echo "check gave status $status: $ours"; exit 1; }
python3 - "$folder" <<'PY' >"$folder/track.txt"
import math, sys
a, b = (48.5, -5.5), (40.45, -73.83)
def vec(p):
    la, lo = map(math.radians, p)
    return (math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la))
va, vb = vec(a), vec(b)
arc = math.acos(sum(x * y for x, y in zip(va, vb)))
n = math.ceil(math.degrees(arc) * 60 / 0.1)
for i in range(n + 1):
    t = i / n
    wa, wb = math.sin((1 - t) * arc) / math.sin(arc), math.sin(t * arc) / math.sin(arc)
    v = [wa * x + wb * y for x, y in zip(va, vb)]
    print(f"{math.degrees(math.atan2(v[1], v[0])):.6f} {math.degrees(math.atan2(v[2], math.hypot(v[0], v[1]))):.6f} {i} {arc / n * 180 / math.pi * 60:.6f}")
PY
gmt select "$folder/track.txt" -Ns/k/k/k/k -Di -fg >"$folder/land.txt"
theirs=$(python3 - "$folder/land.txt" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip() and not l.startswith('>')]
start = prev = None
for lon, lat, i, step in rows:
    i = int(float(i))
    if prev is None or i != prev + 1:
        start = (float(lat), float(lon), i)
    if (i - start[2]) * float(step) > 1.0:
        def part(v, w, p, m):
            mins = round(abs(v) * 60)
            return f"{mins // 60:0{w}d}-{mins % 60:02d} {p if v >= 0 else m}"
        print(part(start[0], 2, 'N', 'S') + " " + part(start[1], 3, 'E', 'W'))
        break
    prev = i
PY
)
[ -n "$theirs" ] || { echo "gmt select found no land"; exit 1; }
[[ "$ours" == *"Leg 0 crosses land near $theirs" ]] || { echo "voyroute: $ours; gmt select: $theirs"; exit 1; }
echo "both: $theirs"
