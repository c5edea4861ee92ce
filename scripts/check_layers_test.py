#!/usr/bin/env python3
"""Checks check_layers.py on small trees: it passes downward includes and fails on each kind of
wrong one."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

DOC = """# Architecture

## Layers and folders

```
engine/core/          the bottom
                      engine/ui/ a continuation line, not a layer
engine/render/        drawing
engine/render/gl/     a backend inside its layer's folder, above it
engine/ui/            widgets
game/ride/            the game
```

```
tests/            not a layer
```

## Next section
"""

GOOD = {
    "engine/core/log.h": "#pragma once\n",
    "engine/render/camera.h": '#pragma once\n#include "engine/core/log.h"\n#include "engine/render/internal/world.h"\n',
    "engine/render/internal/world.h": "#pragma once\n",
    "engine/render/gl/gl.cpp": '#include "engine/render/camera.h"\n#include "engine/core/log.h"\n'
                               '#include "engine/render/internal/world.h"\n',
    "engine/ui/button.cpp": '#include "engine/render/camera.h"\n#include <vector>\n#include "engine/ui/button.h"\n',
    "engine/ui/button.h": "#pragma once\n",
    "game/ride/Bike.cpp": '#include "engine/ui/button.h"\n#include "engine/render/gl/gl.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files, doc=DOC):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "architecture.md"), "w") as f:
                f.write(doc)
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write(text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check_layers.check(root)
            return code, out.getvalue()

    def test_the_layers_come_from_the_doc_in_order(self):
        with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as f:
            f.write(DOC)
        try:
            self.assertEqual(check_layers.read_layers(f.name),
                             ["engine/core", "engine/render", "engine/render/gl", "engine/ui", "game/ride"])
        finally:
            os.unlink(f.name)

    def test_downward_includes_pass(self):
        code, out = self.run_on(GOOD)
        self.assertEqual(code, 0, out)

    def test_each_wrong_include_fails_and_is_named(self):
        cases = [
            ("a lower layer includes a higher one", "engine/render/camera.h", '#include "engine/ui/button.h"\n',
             "engine/render/camera.h:1: includes engine/ui/button.h of engine/ui/"),
            ("a layer includes a backend above it", "engine/render/camera.h",
             '#include "engine/core/log.h"\n  #  include "engine/render/gl/gl.h"\n',
             "engine/render/camera.h:2: includes engine/render/gl/gl.h"),
            ("engine includes game", "engine/ui/button.h", '#include "game/ride/Bike.h"\n',
             "engine/ui/button.h:1: includes game/ride/Bike.h"),
            ("a higher layer includes a lower layer's internals", "engine/ui/button.cpp",
             '#include "engine/render/camera.h"\n#include "engine/render/internal/world.h"\n',
             "engine/ui/button.cpp:2: includes engine/render/internal/world.h, internal to engine/render/"),
            ("game includes engine internals", "game/ride/Bike.cpp", '#include "engine/render/internal/world.h"\n',
             "game/ride/Bike.cpp:1: includes engine/render/internal/world.h, internal to engine/render/"),
            ("a folder in no layer", "engine/physics/body.cpp", '#include "engine/core/log.h"\n',
             "engine/physics/body.cpp: its folder is in no layer"),
        ]
        for what, path, text, expected in cases:
            with self.subTest(what):
                files = dict(GOOD)
                files[path] = text
                code, out = self.run_on(files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_listed_layer_that_is_no_folder_fails(self):
        files = {p: t for p, t in GOOD.items() if not p.startswith("engine/render/gl/")}
        code, out = self.run_on(files)
        self.assertEqual(code, 1, out)
        self.assertIn("the layer engine/render/gl/ is not a folder", out)


if __name__ == "__main__":
    unittest.main()
