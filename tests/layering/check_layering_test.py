#!/usr/bin/env python3
"""The layering check against small trees: a clean one passes, and each way
of breaking the layers fails with its own line, however the include is
spelled. Usage: check_layering_test.py PATH_TO_check-layering"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = None

# The smallest tree with every kind of folder, each file including what it may.
CLEAN = {
    "include/corvella.h": "#pragma once\n#include <cstdarg>\n",
    "platform/platform.h": '#pragma once\n#include "corvella.h"\n#include <cstdio>\n',
    "platform/files.cpp": '#include "platform.h"\n',
    "platform/headless/headless.h": '#pragma once\n#include "../platform.h"\n',
    "platform/headless/headless.cpp": '#include "headless.h"\n',
    "platform/sdl/sdl_backend.cpp": '#include "../platform.h"\n#include <unistd.h>\nint f() { return open("x", 0); }\n',
    "core/diag.h": '#pragma once\n#include "platform/platform.h"\n',
    "core/diag.cpp": '#include "diag.h"\n#include "corvella.h"\n',
    "display/views.cpp": '#include "core/diag.h"\n#include <cstdio>\n',
    "text/texts.h": '#pragma once\n#include "../core/diag.h"\n',
    "text/texts.cpp": '#include "texts.h"\n#include "display/views.h"\n',
    "display/views.h": '#pragma once\n#include "pictures/picture.h"\n',
    "display/pictures/picture.h": '#pragma once\n#include "display/kernels/blend.h"\n',
    "display/kernels/blend.h": '#pragma once\n#include "core/diag.h"\n',
    "display/draw_surfaces.h": '#pragma once\n#include "kernels/blend.h"\n',
    "host/host.h": '#pragma once\n#include "text/texts.h"\n',
    "host/host.cpp": (
        '#include "host.h"\n#include <platform/platform.h>\n'
        "// fopen(name) is how it used to be done\n"
        'const char* s = "open(";\nvoid g(F& file) { file.open(); }\n'
    ),
}


def run(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp) / "runtime"
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, CHECK, str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout


def with_line(name, line):
    files = dict(CLEAN)
    files[name] = files[name] + line + "\n"
    return files


class CheckLayering(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(
            run(CLEAN), (0, "layering: the include graph runs one way and only platform/ calls the system\n")
        )

    def test_every_breach_fails_with_its_line(self):
        cases = [
            # A family reaching up to the host, spelled relative and angled.
            ("display/views.cpp", '#include "../host/host.h"',
             "runtime/display/views.cpp:3: display/ includes ../host/host.h from the layer above it (host/)"),
            ("display/views.cpp", "#include <host/host.h>",
             "runtime/display/views.cpp:3: display/ includes host/host.h from the layer above it (host/)"),
            # A backend reaching two folders up.
            ("platform/sdl/sdl_backend.cpp", '#include "../../host/host.h"',
             "runtime/platform/sdl/sdl_backend.cpp:4: platform/sdl/ includes ../../host/host.h "
             "from the layer above it (host/)"),
            # Core reaching a family through a relative name.
            ("core/diag.cpp", '#include "../text/texts.h"',
             "runtime/core/diag.cpp:3: core/ includes ../text/texts.h from the layer above it (text/)"),
            # Backends include each other; the host names a backend.
            ("platform/sdl/sdl_backend.cpp", '#include "../headless/headless.h"',
             "runtime/platform/sdl/sdl_backend.cpp:4: another backend includes ../headless/headless.h "
             "of the backend folder platform/headless/"),
            ("host/host.cpp", '#include "platform/headless/headless.h"',
             "runtime/host/host.cpp:6: host/ includes platform/headless/headless.h "
             "of the backend folder platform/headless/"),
            # Families use each other one way only.
            ("display/views.cpp", '#include "text/texts.h"',
             "runtime/display/views.cpp:3: display/ and text/ include each other (also runtime/text/texts.cpp:2)"),
            # A room of a folder reaching a room above it, or a room the order does not name.
            ("display/kernels/blend.h", '#include "display/pictures/picture.h"',
             "runtime/display/kernels/blend.h:3: display/kernels/ includes display/pictures/picture.h "
             "from the sub-folder above it (display/pictures/)"),
            ("display/pictures/picture.h", '#include "../draw_surfaces.h"',
             "runtime/display/pictures/picture.h:3: display/pictures/ includes ../draw_surfaces.h "
             "from the sub-folder above it (display/)"),
            # The system called outside the platform layer.
            ("display/views.cpp", "#include <sys/stat.h>",
             "runtime/display/views.cpp:3: display/ includes the system header sys/stat.h; only platform/ may"),
            ("host/host.cpp", "#include <fstream>",
             "runtime/host/host.cpp:6: host/ includes the system header fstream; only platform/ may"),
            ("core/diag.cpp", 'void h() { std::fopen("log.txt", "a"); }',
             "runtime/core/diag.cpp:3: core/ calls fopen() of the system; only platform/ may"),
            ("text/texts.cpp", "int n = ::stat(p, &st);",
             "runtime/text/texts.cpp:3: text/ calls stat() of the system; only platform/ may"),
            ("host/host.cpp", "size_t n = strnlen(p, 9);",
             "runtime/host/host.cpp:6: host/ calls strnlen() of the system; only platform/ may"),
        ]
        for name, line, expected in cases:
            with self.subTest(line=line, file=name):
                code, out = run(with_line(name, line))
                self.assertEqual(code, 1)
                self.assertEqual(out, expected + "\nlayering: 1 problem(s)\n")

    def test_unknown_room_fails(self):
        files = dict(CLEAN)
        files["display/extra/thing.h"] = "#pragma once\n"
        code, out = run(files)
        self.assertEqual(code, 1)
        self.assertEqual(
            out,
            "runtime/display/extra/thing.h: display/extra/ is not in the order of the sub-folders of display/ "
            "(SUBFOLDERS in check-layering)\nlayering: 1 problem(s)\n",
        )

    def test_module_cycles_fail_with_their_files(self):
        # Two modules of one folder, and three round the rooms of another
        # family's folder in a way each include alone allows: each cycle is
        # one line naming the includes that close it.
        cases = [
            (
                {
                    "display/image_store.h": "#pragma once\n",
                    "display/image_store.cpp": '#include "image_store.h"\n#include "views.h"\n',
                    "display/views.cpp": '#include "views.h"\n#include "image_store.h"\n',
                },
                "include cycle of display/image_store -> display/views -> display/image_store: "
                "runtime/display/image_store.cpp:2 includes views.h; runtime/display/views.cpp:2 includes image_store.h",
            ),
            (
                {
                    "text/a.h": "#pragma once\n",
                    "text/a.cpp": '#include "a.h"\n#include "b.h"\n',
                    "text/b.h": "#pragma once\n",
                    "text/b.cpp": '#include "b.h"\n#include "text/c.h"\n',
                    "text/c.h": '#pragma once\n#include "a.h"\n',
                },
                "include cycle of text/a -> text/b -> text/c -> text/a: runtime/text/a.cpp:2 includes b.h; "
                "runtime/text/b.cpp:2 includes text/c.h; runtime/text/c.h:2 includes a.h",
            ),
        ]
        for extra, expected in cases:
            with self.subTest(cycle=expected):
                files = dict(CLEAN)
                files.update(extra)
                code, out = run(files)
                self.assertEqual(code, 1)
                self.assertEqual(out, expected + "\nlayering: 1 problem(s)\n")


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
