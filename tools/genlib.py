"""Shared by the generators in tools/ (make_*.py): a generator queues every file it makes in an
`Output` and ends with `return out.finish(argv)`, which gives every generator the same options:

    python3 tools/make_x.py            write the files that changed, remove stale ones
    python3 tools/make_x.py --check    write nothing; exit 1 naming every file that would change
    python3 tools/make_x.py --list     print the files the generator owns, one a line

A generated file has one author: the generator that writes it. Edit the generator, rerun it and
commit both; `tools/check_generated.py` (a unit test) runs every `--check`.

Outputs must not depend on when or where a generator runs: fixed random seeds, no timestamps, no
order taken from sets or directory listings. Binary files are compared byte for byte, so pictures
and sounds go through `png_bytes` and `wav_bytes` below, whose encodings are fixed.

    import genlib

    def main(argv):
        out = genlib.Output()
        out.json("prefabs/thing.json", {"format": 1, "root": {...}})
        return out.finish(argv)

    if __name__ == "__main__":
        sys.exit(main(sys.argv[1:]))
"""
import fnmatch
import json
import os
import shutil
import struct
import sys
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(REPO, "assets")

EXIT_OUT_OF_DATE = 1
EXIT_USAGE = 2
EXIT_SKIPPED = 77  # the check could not run here (a tool it needs is missing)


def generator_name():
    return os.path.basename(sys.argv[0]) or "generator"


# ---- JSON -----------------------------------------------------------------------------------------

def json_text(doc):
    """The plain layout: one space of indent per level, keys in the order the generator built
    them, ASCII only, a final newline."""
    return json.dumps(doc, indent=1, separators=(",", ": "), allow_nan=False) + "\n"


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _compact(v, indent):
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = ["%s%s: %s" % (inner, json.dumps(k), _compact(x, indent + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(_is_number(x) for x in v) or all(isinstance(x, list) and all(_is_number(y) for y in x) for x in v):
            cells = [json.dumps(x, separators=(", ", ": "), allow_nan=False) for x in v]
            if sum(len(c) + 2 for c in cells) + indent < 100:
                return "[" + ", ".join(cells) + "]"
            lines, line = [], ""
            for c in cells:
                if line and len(line) + len(c) + indent > 98:
                    lines.append(line.rstrip())
                    line = ""
                line += c + ", "
            lines.append(line[:-2])
            return "[\n" + ",\n".join(inner + l.rstrip(",") for l in lines) + "\n" + pad + "]"
        if not v:
            return "[]"
        return "[\n" + ",\n".join(inner + _compact(x, indent + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, allow_nan=False)


def compact_json_text(doc):
    """Like json_text, but numbers kept together: a vector on one line, a list of points or
    indices wrapped at about 100 columns (for files that are mostly geometry)."""
    return _compact(doc, 0) + "\n"


# ---- pictures and sounds --------------------------------------------------------------------------

def png_bytes(img):
    """An RGBA PNG of `img` (rows top to bottom, each a list of (r, g, b, a) bytes): no filter,
    deflate at level 9 with zlib's default window and memory, no time or text chunks, so the
    same picture always gives the same bytes."""
    height, width = len(img), len(img[0])
    raw = bytearray()
    for row in img:
        if len(row) != width:
            raise ValueError("png_bytes: rows of different lengths")
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 8, zlib.Z_DEFAULT_STRATEGY)
    idat = packer.compress(bytes(raw)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", idat) + chunk(b"IEND", b""))


def wav_bytes(samples, rate, channels=1, scale=32000):
    """A 16-bit PCM WAV (44-byte header, no extra chunks) of `samples` in -1..1 (interleaved when
    `channels` > 1), clamped, scaled by `scale` and truncated toward zero."""
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * scale)) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


# ---- the output set -------------------------------------------------------------------------------

class Output:
    """The files one generator makes, by path relative to `root` (a folder of the repository,
    assets/ unless told)."""

    def __init__(self, root="assets", name=None):
        self.root = os.path.join(REPO, root)
        self.name = name or generator_name()
        self.files = {}    # full path -> bytes
        self.folders = []  # (full folder, file-name pattern) wholly owned by this generator

    def full(self, rel):
        return os.path.normpath(os.path.join(self.root, rel))

    def add(self, rel, data):
        """Queues a file; `data` is bytes or text (written as UTF-8)."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        full = self.full(rel)
        if not full.startswith(REPO + os.sep):
            raise ValueError("%s: %s lies outside the repository" % (self.name, rel))
        if full in self.files:
            raise ValueError("%s: %s is made twice" % (self.name, rel))
        self.files[full] = data

    def json(self, rel, doc):
        self.add(rel, json_text(doc))

    def compact_json(self, rel, doc):
        self.add(rel, compact_json_text(doc))

    def png(self, rel, img):
        self.add(rel, png_bytes(img))

    def wav(self, rel, samples, rate, **kw):
        self.add(rel, wav_bytes(samples, rate, **kw))

    def owns(self, folder, pattern="*"):
        """Declares that every file of `folder` (not its subfolders) whose name matches `pattern`
        comes from this generator: one it no longer makes is stale (removed on writing, reported
        by --check)."""
        self.folders.append((self.full(folder), pattern))

    def stale(self):
        out = []
        for folder, pattern in self.folders:
            if not os.path.isdir(folder):
                continue
            for f in sorted(os.listdir(folder)):
                full = os.path.join(folder, f)
                if os.path.isfile(full) and fnmatch.fnmatchcase(f, pattern) and full not in self.files:
                    out.append(full)
        return out

    def changed(self):
        """(path, what) of every queued file whose committed bytes differ."""
        out = []
        for full in sorted(self.files):
            try:
                with open(full, "rb") as f:
                    old = f.read()
            except FileNotFoundError:
                out.append((full, "missing"))
                continue
            if old != self.files[full]:
                out.append((full, "differs"))
        return out

    def finish(self, argv):
        """Writes, checks or lists, as `argv` asks; returns the exit code."""
        options = set(argv)
        unknown = sorted(options - {"--check", "--list"})
        if unknown:
            print("%s: unknown option %s (use --check or --list)" % (self.name, " ".join(unknown)), file=sys.stderr)
            return EXIT_USAGE
        if "--list" in options:
            for full in sorted(self.files):
                print("owns", rel(full))
        changed, stale = self.changed(), self.stale()
        if "--check" in options:
            if not changed and not stale:
                print("%s: %d files up to date" % (self.name, len(self.files)))
                return 0
            print("%s: out of date, rerun python3 tools/%s:" % (self.name, self.name), file=sys.stderr)
            for full, what in changed:
                print("  %s %s" % (what, rel(full)), file=sys.stderr)
            for full in stale:
                print("  stale %s (no longer made)" % rel(full), file=sys.stderr)
            return EXIT_OUT_OF_DATE
        if "--list" in options:
            return 0
        for full, _ in changed:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(self.files[full])
        for full in stale:
            os.remove(full)
        print("%s: %d files, %d rewritten, %d removed" % (self.name, len(self.files), len(changed), len(stale)))
        for full, _ in changed:
            print("  wrote", rel(full))
        for full in stale:
            print("  removed", rel(full))
        return 0


def rel(full):
    """A path as the repository names it."""
    return os.path.relpath(full, REPO).replace(os.sep, "/")


def needs_tool(argv, tool, package, what):
    """For a generator that runs an outside program: None when `tool` is on the PATH, otherwise
    the exit code to return (a skipped check, or a failed write), with a line saying why."""
    if shutil.which(tool):
        return None
    if "--check" in argv or "--list" in argv:
        print("%s: skipped, %s not found (Debian package %s): %s not checked"
              % (generator_name(), tool, package, what))
        return EXIT_SKIPPED
    print("%s: %s not found (Debian package %s): cannot write %s" % (generator_name(), tool, package, what),
          file=sys.stderr)
    return EXIT_USAGE
