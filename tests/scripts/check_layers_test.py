#!/usr/bin/env python3
"""The layer check run on small source trees made for each case: a clean tree passes, and
each kind of upward dependency fails with the file, the line and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-layers")

# A tree that keeps every rule, with the near misses the check must let pass: a comment
# that ends a sentence with "state.", a member called state, Qt named only in a comment of
# the library's CMake file, and includes down the layers.
CLEAN_TREE = {
    "lib/CMakeLists.txt": "# No Qt6::Gui here.\nadd_library(hmk_lib STATIC)\n"
                          "add_subdirectory(io)\n",
    "lib/io/CMakeLists.txt": "target_sources(hmk_lib PRIVATE bytes.cpp\n"
                             "    ${CMAKE_CURRENT_SOURCE_DIR}/bytes.h)\n",
    "lib/io/bytes.h": "#pragma once\n#include <string>\n// Keeps no state.\n",
    "lib/io/bytes.cpp": '#include "lib/io/bytes.h"\nint f(S s) { return s.state.x; }\n',
    "lib/map/map.h": '#pragma once\n#include "lib/io/bytes.h"\n',
    "draw/CMakeLists.txt": "target_link_libraries(hmk_draw PUBLIC hmk_lib Qt6::Gui)\n",
    "draw/overlay.cpp": '#include <QPainter>\n#include "lib/map/map.h"\n',
    "editor/state/editor_state.h": '#pragma once\n#include "lib/map/map.h"\n',
    "editor/window/window.cpp": '#include "editor/state/editor_state.h"\n'
                                '#include "draw/overlay.h"\n'
                                'namespace {\nconstexpr int pages = 3;\nconst char* const t = "";\n'
                                'inline const int k{1};\nint twice(int x);\nusing n = int;\n}\n',
    "editor/document/document.h": '#pragma once\n#include "editor/state/editor_state.h"\n'
                                  'class document {\n    int member_ = 0;\n};\n',
    "programs/tool/main.cpp": '#include "editor/window/window.h"\n#include "lib/io/bytes.h"\n',
}


def make_tree(root, files):
    for path, text in files.items():
        beside_src = path.startswith(("tests/", "fuzz/"))
        full = os.path.join(root, path) if beside_src else os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as file:
            file.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files)
        done = subprocess.run([sys.executable, CHECK, os.path.join(root, "src")],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


class LayerCheckTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        status, output = run_check(CLEAN_TREE)
        self.assertEqual(status, 0, output)
        self.assertIn("clean", output)

    def test_each_upward_dependency_fails_naming_where(self):
        # (what the case adds to the clean tree, what the report must say)
        cases = [
            ({"lib/map/sectors.cpp": '#include "lib/io/bytes.h"\n'
                                     '#include "editor/state/editor_state.h"\n'},
             'src/lib/map/sectors.cpp:2: "editor/state/editor_state.h"'),
            ({"lib/io/text.h": "#pragma once\n#include <QString>\n"},
             "src/lib/io/text.h:2: <QString>"),
            ({"lib/io/extra.h": '#include "gtest/gtest.h"\n'},
             'src/lib/io/extra.h:1: "gtest/gtest.h"'),
            ({"draw/legend.cpp": '#include "editor/window/window.h"\n'},
             'src/draw/legend.cpp:1: "editor/window/window.h"'),
            ({"draw/strips.cpp": '#include "programs/tool/tool.h"\n'},
             'src/draw/strips.cpp:1: "programs/tool/tool.h"'),
            ({"editor/map/page.cpp": '\n#include "programs/tool/tool.h"\n'},
             'src/editor/map/page.cpp:2: "programs/tool/tool.h"'),
            ({"lib/exe/write.cpp": "void w() { state.mines[1] = {}; }\n"},
             "src/lib/exe/write.cpp:1: state.mines"),
            ({"lib/exe/read.h": "// Reads into editor_state::mines.\n"},
             "src/lib/exe/read.h:1: editor_state"),
            ({"lib/CMakeLists.txt": "add_library(hmk_lib STATIC)\n"
                                    "target_link_libraries(hmk_lib\n    PRIVATE Qt6::Core)\n"},
             "src/lib/CMakeLists.txt:3: Qt6::Core"),
            ({"editor/CMakeLists.txt": "target_link_libraries(hmk_lib PUBLIC hmk_draw)\n"},
             "src/editor/CMakeLists.txt:1: hmk_draw"),
            ({"lib/io/CMakeLists.txt": "target_sources(hmk_lib PRIVATE bytes.cpp\n"
                                       "    ${CMAKE_SOURCE_DIR}/src/editor/state/state.cpp)\n"},
             "src/lib/io/CMakeLists.txt:2: ${CMAKE_SOURCE_DIR}/src/editor/state/state.cpp"),
            ({"editor/state/messages.cpp": '#include "editor/document/document.h"\n'},
             'src/editor/state/messages.cpp:1: "editor/document/document.h"'),
            ({"editor/map/page.cpp": '#include "editor/window/window.h"\n'},
             'src/editor/map/page.cpp:1: "editor/window/window.h"'),
            # The editor's data lives in its document, not in a global.
            ({"editor/state/state.cpp": "editor_state state;\n"},
             "src/editor/state/state.cpp:1: editor_state state;"),
            ({"editor/state/state.h": "extern editor_state state;\n"},
             "src/editor/state/state.h:1: extern editor_state state;"),
            ({"editor/state/reports.cpp": "namespace {\nstd::array<report, 2> reports{};\n}\n"},
             "src/editor/state/reports.cpp:2: std::array<report, 2> reports{};"),
            ({"editor/map/count.cpp": "static int shown = 0;  // the sector shown\n"},
             "src/editor/map/count.cpp:1: static int shown = 0;"),
        ]
        for added, reported in cases:
            with self.subTest(reported=reported):
                status, output = run_check({**CLEAN_TREE, **added})
                self.assertEqual(status, 1, output)
                self.assertIn(reported, output)

    def test_the_editor_folders_include_only_down_their_order(self):
        # map < exe < window: the basic page may use the sector page's commands, not the
        # other way round.
        down = {"editor/map/page.h": "#pragma once\n",
                "editor/exe/basic.cpp": '#include "editor/map/page.h"\n'}
        status, output = run_check({**CLEAN_TREE, **down})
        self.assertEqual(status, 0, output)
        for added, reported in [
            ({"editor/exe/basic.h": "#pragma once\n",
              "editor/map/page.cpp": '#include "editor/exe/basic.h"\n'},
             'src/editor/map/page.cpp:1: "editor/exe/basic.h"'),
            ({"editor/form/view.cpp": '#include "editor/session/load.h"\n',
              "editor/session/load.h": "#pragma once\n"},
             'src/editor/form/view.cpp:1: "editor/session/load.h"'),
        ]:
            with self.subTest(reported=reported):
                status, output = run_check({**CLEAN_TREE, **added})
                self.assertEqual(status, 1, output)
                self.assertIn("An editor folder includes from one above it", output)
                self.assertIn(reported, output)

    def test_a_test_or_fuzz_target_links_the_lowest_layer_it_needs(self):
        tests = {
            "tests/CMakeLists.txt": "add_subdirectory(lib)\n",
            "tests/support/window.h": '#pragma once\n#include "editor/window/window.h"\n',
            "editor/window/window.h": "#pragma once\n",
            "tests/lib/bytes_test.cpp": '#include "lib/io/bytes.h"\n',
            "tests/editor/document_test.cpp": '#include "editor/document/document.h"\n',
            "tests/editor/window_test.cpp": '#include "support/window.h"\n',
        }
        clean = {
            **tests,
            "tests/lib/CMakeLists.txt": "hmk_add_test(lib_tests LABEL unit SOURCES\n"
                                        "    bytes_test.cpp)\n",
            "tests/editor/CMakeLists.txt":
                "hmk_add_test(document_tests LABEL unit LINK hmk_editor_document SOURCES\n"
                "    document_test.cpp)\n"
                "# A window test reaches the window through the tests' own header.\n"
                "hmk_add_test(window_tests LABEL window WINDOW SOURCES window_test.cpp)\n",
            "fuzz/CMakeLists.txt": "hmk_add_fuzz_target(fuzz_bytes bytes.cpp)\n",
            "fuzz/bytes.cpp": '#include "lib/io/bytes.h"\n',
        }
        status, output = run_check({**CLEAN_TREE, **clean})
        self.assertEqual(status, 0, output)
        for added, reported in [
            ({"tests/lib/CMakeLists.txt": "hmk_add_test(lib_tests LABEL unit WINDOW SOURCES\n"
                                          "    bytes_test.cpp)\n"},
             "tests/lib/CMakeLists.txt:1: lib_tests links hmk_editor, needs only hmk_lib"),
            ({"tests/editor/CMakeLists.txt":
                  "hmk_add_test(document_tests LABEL unit LINK hmk_editor SOURCES\n"
                  "    document_test.cpp)\n"},
             "document_tests links hmk_editor, needs only hmk_editor_document"),
            ({"fuzz/CMakeLists.txt": "hmk_add_fuzz_target(fuzz_bytes bytes.cpp hmk_draw)\n"},
             "fuzz/CMakeLists.txt:1: fuzz_bytes links hmk_draw, needs only hmk_lib"),
            ({"tests/lib/CMakeLists.txt": "add_executable(lib_tests bytes_test.cpp)\n"
                                          "target_link_libraries(lib_tests PRIVATE\n"
                                          "    hmk_window_support)\n"},
             "lib_tests links hmk_editor, needs only hmk_lib"),
        ]:
            with self.subTest(reported=reported):
                status, output = run_check({**CLEAN_TREE, **clean, **added})
                self.assertEqual(status, 1, output)
                self.assertIn(reported, output)

    def test_every_pair_of_folders_that_include_each_other_is_reported(self):
        status, output = run_check({
            **CLEAN_TREE,
            "lib/io/bytes.cpp": '#include "lib/map/map.h"\n',
            "editor/state/state.cpp": '#include "editor/window/window.h"\n',
            "editor/window/window.cpp": '#include "editor/state/editor_state.h"\n'
                                        '#include "editor/map/page.h"\n',
            "editor/map/page.cpp": '#include "editor/window/window.h"\n',
        })
        self.assertEqual(status, 1, output)
        self.assertIn("lib/io <-> lib/map", output)
        self.assertIn("editor/state <-> editor/window", output)
        self.assertIn("editor/map <-> editor/window", output)
        self.assertIn("editor/map, editor/state, editor/window", output)

    def test_a_cycle_through_three_folders_is_reported(self):
        status, output = run_check({
            **CLEAN_TREE,
            "lib/io/bytes.cpp": '#include "lib/text/text.h"\n',
            "lib/text/text.cpp": '#include "lib/map/map.h"\n',
        })
        self.assertEqual(status, 1, output)
        self.assertIn("lib/io, lib/map, lib/text", output)

    def test_a_folder_without_the_library_is_refused(self):
        status, output = run_check({"other/readme.txt": ""})
        self.assertEqual(status, 2, output)


if __name__ == "__main__":
    unittest.main()
