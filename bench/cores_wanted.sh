#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How many cores a command's threads want over its run, whatever else the machine is doing:
# from the scheduler's record (perf sched, as root), a thread wants a core while it runs or is
# woken and waits for one, not while it sleeps on a lock or a queue. On a busy machine the wall
# time says how much of the machine the command got; this says how much it could use.
#   bench/cores_wanted.sh <cores> <thread name pattern> <command...>
# e.g. bench/cores_wanted.sh 2 tessaly-cli build/tessaly-cli --rows 10 --cols 10 ... -o p.jpg *.jpg
set -euo pipefail
cores=$1 name=$2
shift 2
data=$(mktemp)
trap 'rm -f "$data"' EXIT
perf sched record -q -o "$data" -- "$@" >/dev/null 2>&1
perf sched timehist -i "$data" --state 2>/dev/null | python3 -c '
import collections, re, sys
cores, name = int(sys.argv[1]), sys.argv[2]
spans, last = [], {}
for line in sys.stdin:
    f = line.split()
    if len(f) < 7 or not re.match(name, f[2]):
        continue
    end, delay, run, state = float(f[0]), float(f[4]) / 1000, float(f[5]) / 1000, f[6]
    thread, start = f[2], end - run
    # Preempted, a thread wanted a core all along; asleep, from its wake-up on.
    wants_from = last[thread][0] if thread in last and last[thread][1] == "R" else start - delay
    spans += [(wants_from, 1), (end, -1)]
    last[thread] = (end, state)
spans.sort()
time = collections.Counter()
wanting, prev = 0, spans[0][0]
for t, d in spans:
    time[min(wanting, cores)] += t - prev
    prev, wanting = t, wanting + d
total = spans[-1][0] - spans[0][0]
print("%.2f s from first to last thread switch; cores wanted on average %.2f of %d; seconds with %s"
      % (total, sum(k * v for k, v in time.items()) / total, cores,
         ", ".join("%d wanting: %.2f" % (k, time[k]) for k in range(cores + 1))))
' "$cores" "$name"
