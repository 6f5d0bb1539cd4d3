#!/usr/bin/env python3
# Prints the taps that win one germs game for a player script that ends with
# the germs board open (the tour's doctor section up to its "tap nine germs"
# line). Germs move at random, so their places come from replaying the run:
# after each step it dumps the tree, taps the first germ in full view above
# the hair, and stops at the ninth squish. Runs repeat exactly, so the taps
# hold as long as nothing before them changes; run it again when it does.
#
#     scripts/germ-taps.py PREFIX.script [build/desktop/nestling_player] > taps.txt
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ABOVE_THE_HAIR = 460  # design y; the tuft of hair covers the germs below it


def run(player, script, work):
    path = work / "run.script"
    trace = work / "run.jsonl"
    path.write_text(script)
    subprocess.run([player, "--headless", "--script", str(path), "--trace", str(trace),
                    "--screenshots", str(work), "-q"], check=True, capture_output=True)
    return [json.loads(line) for line in trace.read_text().splitlines()]


def visible_germs(node, out):
    picture = node.get("picture") or ""
    if picture.startswith("germsminigame/germs/") and node["visible"] and 0.99 < node["sx"] < 1.01:
        out.append(node)
    for child in node.get("children", []):
        visible_germs(child, out)
    return out


def merge_waits(lines):
    out = []
    for line in lines:
        if out and line.startswith("wait ") and out[-1].startswith("wait "):
            out[-1] = "wait %g" % round(float(out[-1].split()[1]) + float(line.split()[1]), 4)
        else:
            out.append(line)
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: germ-taps.py PREFIX.script [PLAYER]")
    prefix = Path(sys.argv[1]).read_text()
    player = sys.argv[2] if len(sys.argv) > 2 else "build/desktop/nestling_player"
    steps = []
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        for _ in range(400):
            played = "".join(line + "\n" for line in steps)
            events = run(player, prefix + played + "dump germs\n", work)
            if sum(1 for e in events if e["ev"] == "sound" and "kill sound" in e.get("file", "")) >= 9:
                break
            tree = [e for e in events if e["ev"] == "tree"][-1]["root"]
            germs = [g for g in visible_germs(tree, []) if g["wy"] > ABOVE_THE_HAIR]
            if germs:
                steps += ["tap %.1f %.1f" % (germs[0]["wx"], germs[0]["wy"]), "wait 0.1"]
            else:
                steps.append("wait 0.15")
            steps = merge_waits(steps)
        else:
            sys.exit("no ninth germ within 400 steps: does the prefix end with the board open?")
    sys.stdout.write("".join(line + "\n" for line in steps))


if __name__ == "__main__":
    main()
