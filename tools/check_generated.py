#!/usr/bin/env python3
"""Runs every generator tools/make_*.py with --check (found by name, so a new generator is checked
without being listed anywhere) and fails when any committed file differs from what its generator
writes, or when two generators write the same file.

    python3 tools/check_generated.py [repository root]

Exit 0 when every check passes or is skipped (a generator whose outside tool is missing says so),
1 otherwise. Run as the unit test "generated_content".
"""
import concurrent.futures
import glob
import os
import subprocess
import sys

EXIT_SKIPPED = 77


def run(script):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    try:
        p = subprocess.run([sys.executable, "-B", script, "--check", "--list"], capture_output=True, text=True,
                           env=env, timeout=600)
    except subprocess.TimeoutExpired:
        return script, None, "", "timed out after 600 s"
    return script, p.returncode, p.stdout, p.stderr


def main(argv):
    root = os.path.abspath(argv[0]) if argv else os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
    scripts = sorted(glob.glob(os.path.join(root, "tools", "make_*.py")))
    if not scripts:
        print("check_generated: no tools/make_*.py under %s" % root, file=sys.stderr)
        return 1
    failed, skipped = [], []
    authors = {}  # file -> generators
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(run, scripts))
    for script, code, out, err in results:
        name = os.path.basename(script)
        for line in out.splitlines():
            if line.startswith("owns "):
                authors.setdefault(line[5:], []).append(name)
            else:
                print(line)
        if err.strip():
            print(err.rstrip())
        if code == 0:
            continue
        if code == EXIT_SKIPPED:
            skipped.append(name)
        else:
            failed.append(name)
            if code is None or code != 1:
                print("%s: --check exited with %s" % (name, code))
    for path, names in sorted(authors.items()):
        if len(names) > 1:
            print("%s is written by %s: a file has one generator" % (path, " and ".join(names)))
            failed.extend(n for n in names if n not in failed)
    print("generated content: %d generators, %d out of date or broken, %d skipped" % (
        len(scripts), len(failed), len(skipped)))
    if failed:
        print("failed:", ", ".join(sorted(failed)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
