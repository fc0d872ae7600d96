#!/usr/bin/env python3
"""The include check on small trees: quiet on a sound one, and each fault
planted in it found and named."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import includes  # noqa: E402

# A sound tree: each folder on those below it, private headers used by their
# own folder and by tests, Qt where the windows are.
SOUND = {
    "support/Text.h": "#pragma once\n#include <string>\n",
    "support/detail/TextPlatform.h": '#pragma once\n#include "support/Text.h"\n',
    "support/Text.cpp": '#include "support/Text.h"\n\n#include "support/detail/TextPlatform.h"\n',
    "link/Port.h": '#pragma once\n#include "support/Text.h"\n',
    "dialogs/Form.cpp": '#include "link/Port.h"\n#include <QWidget>\n',
    "tools/zelsim/SimLinkOwner.h": "#pragma once\n",
    "tools/zelctl/CmdPorts.cpp": '#include "link/Port.h"\n#include "tools/zelsim/SimLinkOwner.h"\n',
    "tools/zelctl/plot/PlotPngQt.cpp": "#include <QImage>\n",
    "win32/MainWindow.cpp": '#include "link/Port.h"\n#include <windows.h>\n',
    "tests/support/TextTest.cpp": '#include "support/detail/TextPlatform.h"\n#include "dialogs/Form.h"\n',
    "dialogs/Form.h": "#pragma once\n",
    "build/CMakeCache.txt": "",
    "build/moc_Form.cpp": '#include "Form.h"\n',
}

# Each fault: the files added to the sound tree, and what the finding says.
FAULTS = [
    ("bare name", {"link/Port.cpp": '#include "Port.h"\n'}, "not by folder"),
    ("relative path", {"link/Port.cpp": '#include "../link/Port.h"\n'}, "not by folder"),
    ("missing file", {"link/Port.cpp": '#include "link/Gone.h"\n'}, "no such file"),
    ("project header in <>", {"link/Port.cpp": "#include <link/Port.h>\n"}, "in <>"),
    ("upward", {"support/Text2.cpp": '#include "link/Port.h"\n'}, "support/ must not include from link/"),
    ("tool on a window", {"tools/zelctl/Cmd.cpp": '#include "dialogs/Form.h"\n'}, "must not include from dialogs/"),
    ("tool on a tool", {"tools/zelctl/Watch.h": "", "tools/zelsim/Sim.cpp": '#include "tools/zelctl/Watch.h"\n'},
     "must not include from tools/zelctl/"),
    ("program on a test", {"tests/common/Wait.h": "", "link/Port.cpp": '#include "tests/common/Wait.h"\n'},
     "must not include from tests/"),
    ("Qt in a plain library", {"link/Port.cpp": "#include <QString>\n"}, "Qt header in a folder without Qt"),
    ("Qt in zelctl", {"tools/zelctl/Cmd.cpp": "#include <QtCore/QtGlobal>\n"}, "Qt header in a folder without Qt"),
    ("Win32 window on a Qt dialog", {"win32/Menu.cpp": '#include "dialogs/Form.h"\n'},
     "win32/ must not include from dialogs/"),
    ("Qt in the Win32 window", {"win32/Menu.cpp": "#include <QMenu>\n"}, "Qt header in a folder without Qt"),
    ("private header of another folder", {"link/Port.cpp": '#include "support/detail/TextPlatform.h"\n'},
     "private header of support/"),
    ("private header exported", {"support/Other.h": '#include "support/detail/TextPlatform.h"\n'},
     "public header includes a private one"),
    ("circle", {"link/A.h": '#include "link/B.h"\n', "link/B.h": '#include "link/C.h"\n',
                "link/C.h": '#include "link/A.h"\n'}, "include circle among link/A.h, link/B.h, link/C.h"),
    ("unknown folder", {"misc/Thing.cpp": "\n"}, "misc/Thing.cpp: not in a known folder"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = includes.main(root)
        return status, output.getvalue()


class IncludeCheckTest(unittest.TestCase):
    def test_sound_tree_passes(self):
        self.assertEqual(run_check(SOUND), (0, ""))

    def test_each_fault_is_found(self):
        for name, files, finding in FAULTS:
            with self.subTest(name):
                status, output = run_check({**SOUND, **files})
                self.assertEqual(status, 1)
                self.assertIn(finding, output)
                self.assertEqual(len(output.splitlines()), 1, output)


if __name__ == "__main__":
    unittest.main()
