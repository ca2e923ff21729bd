#!/usr/bin/python3
"""koromu-cli.exe under Wine plays as the Linux program does: 200 long random scripts (keys of every
kind, ticks, a joystick, progress files whose bytes include LF and SUB, a close or none) and the
recordings of the test corpus each give byte for byte the same trace, exit status, messages and
progress file on both.
    same_traces_test.py LINUX_BINARY CLI_EXE SOURCE_DIR"""
import concurrent.futures
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile

from outcome import report

RUNS = 200
KEYS = [37, 38, 39, 40, 32, 90, 88, 13, 16, 78, 113, 114, 96, 97, 98, 99, 100, 101, 102, 104, 27, 65, 255]


def random_script(rng):
    joystick = rng.random() < 0.3
    lines = []
    for _ in range(rng.randrange(500, 3000)):
        roll = rng.random()
        if roll < 0.45:
            lines.append(f"tick {rng.randrange(1, 40)}")
        elif roll < 0.9:
            # Esc ends the game from the title: rarer, so that most games go on long.
            key = 27 if rng.random() < 0.01 else rng.choice(KEYS[:-3] + KEYS[-2:])
            lines.append(f"key {key}")
        elif joystick and roll < 0.97:
            lines.append(f"joy {rng.randrange(0, 65536)} {rng.randrange(0, 65536)} {rng.randrange(0, 4)}")
        elif joystick:
            lines.append("joyfail")
        else:
            lines.append("tick")
    if rng.random() < 0.5:
        lines.append("close")
    return "\n".join(lines) + "\n", joystick


def case(rng, source):
    script, joystick = random_script(rng)
    args = ["--seed", str(rng.randrange(0, 2**64))]
    if joystick:
        args.append("--joystick")
    progress = None
    roll = rng.random()
    if roll < 0.3:
        args += ["--progress", f"{rng.randrange(0, 256)},{rng.randrange(1, 3)}"]
    elif roll < 0.8:
        # Continue stage 10 (LF) or 26 (SUB), or anything, with its check byte or a wrong one.
        stage = rng.choice([10, 26, rng.randrange(0, 256)])
        zoom = rng.choice([1, 2, 10, 26])
        check = (stage * 157 + 91) % 256 if rng.random() < 0.7 else rng.randrange(0, 256)
        progress = bytes([stage, zoom, check])
    return script, args, progress


def run(command, folder, script, args, progress, stage_list):
    dat = folder / "Dat"
    dat.mkdir(parents=True)
    shutil.copy(stage_list, dat / "MofuStage.dat")
    if progress is not None:
        (dat / "Mofu.dat").write_bytes(progress)
    (folder / "script.txt").write_text(script)
    shown = command["path"](folder)
    done = subprocess.run(command["argv"] + ["--script", shown + "/script.txt", "--data", shown] + args,
                          capture_output=True, timeout=600, env=command["env"])
    saved = (dat / "Mofu.dat").read_bytes() if (dat / "Mofu.dat").exists() else None
    return done.returncode, done.stdout, done.stderr.replace(shown.encode(), b"DATA"), saved


def main(linux, cli, source):
    source = pathlib.Path(source)
    stage_list = source / "Dat" / "MofuStage.dat"
    env = dict(os.environ, WINEDEBUG="-all")
    linux_command = {"argv": [linux], "path": str, "env": env}
    wine_command = {"argv": ["wine", cli], "path": lambda folder: "Z:" + str(folder), "env": env}
    rng = random.Random(20240611)
    cases = [case(rng, source) for _ in range(RUNS)]
    for recording in sorted((source / "tests" / "fuzz" / "corpus" / "recording").iterdir()):
        cases.append((recording.read_text(errors="replace"), ["--seed", "5", "--progress", "0,1"], None))
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)

        def compare(index):
            script, args, progress = cases[index]
            ours = run(linux_command, scratch / f"{index}-linux", script, args, progress, stage_list)
            theirs = run(wine_command, scratch / f"{index}-wine", script, args, progress, stage_list)
            if ours == theirs:
                return None
            what = ["exit status", "trace", "messages", "progress file"]
            differ = [name for name, a, b in zip(what, ours, theirs) if a != b]
            return f"case {index} ({' '.join(args)}): {', '.join(differ)} differ: status {ours[0]} and {theirs[0]}, " \
                   f"trace {len(ours[1])} and {len(theirs[1])} bytes, messages {ours[2][:300]!r} and {theirs[2][:300]!r}"

        # Wine sets its prefix up on the first run.
        subprocess.run(wine_command["argv"] + ["--version"], capture_output=True, timeout=600, env=env, check=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            failures = [f for f in pool.map(compare, range(len(cases))) if f]
    return report(failures, len(cases))


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
