#!/usr/bin/env python3
"""Fails when a tracked C++ file (*.cpp, *.h) differs from what clang-format makes of it with
the repository's .clang-format. Exits 77 (a skip for ctest) only when clang-format is missing.

Usage: check_format.py [--root DIR] [--clang-format PROGRAM]
"""
import argparse
import os
import shutil
import subprocess
import sys

SKIP = 77
SUFFIXES = (".cpp", ".h")
SKIPPED_DIRS = {".git", "build", "build-asan", ".cache"}


def tracked_files(root):
    """Files git tracks; without git (an unpacked archive), every source file outside build folders."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.cpp", "*.h"], check=True,
                             capture_output=True).stdout.decode()
        return sorted(p for p in out.split("\0") if p.endswith(SUFFIXES))
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames[:] = [d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith("build")]
            files += [os.path.relpath(os.path.join(dirpath, n), root) for n in filenames if n.endswith(SUFFIXES)]
        return sorted(files)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--clang-format", default="clang-format")
    args = parser.parse_args()
    program = shutil.which(args.clang_format)
    if not program:
        print(f"check_format: {args.clang_format} not found, formatting NOT checked "
              "(scripts/setup.sh installs it)")
        return SKIP
    files = tracked_files(args.root)
    if not files:
        print(f"check_format: no C++ files under {args.root}")
        return 1
    bad = set()
    for i in range(0, len(files), 100):
        batch = files[i:i + 100]
        run = subprocess.run([program, "--dry-run", "--Werror", *batch], cwd=args.root, capture_output=True,
                             text=True)
        for line in run.stderr.splitlines():
            if "error:" in line:
                bad.add(line.split(":", 1)[0])
        if run.returncode != 0 and not any(f in bad for f in batch):
            print(run.stderr)
            print(f"check_format: {program} failed (exit {run.returncode})")
            return 1
    version = subprocess.run([program, "--version"], capture_output=True, text=True).stdout.strip()
    if bad:
        for path in sorted(bad):
            print(f"{path}: not formatted (clang-format -i {path})")
        print(f"check_format: {len(bad)} of {len(files)} files differ from {version}")
        return 1
    print(f"check_format: {len(files)} files agree with .clang-format ({version})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
