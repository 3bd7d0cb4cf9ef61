"""Runs scripts/check-docs on small trees (two READMEs, a guide, a runner, presets) and checks what
it says about each."""
import json
import subprocess
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-docs"

ENGLISH = """# Product

English | [简体中文](README.zh-CN.md)

<a id="what-it-does"></a>
## What it does

![The editor](pic.png)

## Set up

Builders only: no anchor.

<a id="install"></a>
## Install

<a id="host-program"></a>
## The host program

```sh
<a id="inside-code"></a>
```
"""

CHINESE_TOP = """# 产品

[English](README.md) | 简体中文

<a id="what-it-does"></a>
## 它能做什么

![编辑器](pic.png)

"""
CHINESE_INSTALL = """<a id="install"></a>
## 安装

"""
CHINESE_HOST = """<a id="host-program"></a>
## 命令行工具

从源码构建见 [英文说明](README.md#set-up)。
"""
CHINESE = CHINESE_TOP + CHINESE_INSTALL + CHINESE_HOST


def without(text, anchor_id):
    """The text with one anchor line removed, as when a section is forgotten."""
    return text.replace(f'<a id="{anchor_id}"></a>\n', "")


def line(text, needle):
    """The number of the first line of text that holds needle."""
    return next(n for n, t in enumerate(text.splitlines(), start=1) if needle in t)


TWICE_EN = ENGLISH.replace('"host-program"', '"install"')
TEXT_UNDER_ANCHOR = CHINESE.replace('<a id="install"></a>\n', '<a id="install"></a>\n说明\n')
ANCHOR_LAST = ENGLISH + '\n<a id="end"></a>\n'
SINGLE_QUOTES = ENGLISH.replace('<a id="install">', "<a id='install'>")
CAPITALS = CHINESE.replace('"install"', '"Install"')

# (what is wrong, English text, Chinese text, fragments the message must contain)
FAULTS = [
    ("a section missing in the translation", ENGLISH, without(CHINESE, "install"),
     ['README.zh-CN.md lacks the section "install"', f'README.md:{line(ENGLISH, "install")} "Install"']),
    ("a section only in the translation", without(ENGLISH, "host-program"), CHINESE,
     [f'README.zh-CN.md:{line(CHINESE, "host-program")} has the section "host-program" ("命令行工具") '
      "that README.md lacks"]),
    ("sections in another order", ENGLISH, CHINESE_TOP + CHINESE_HOST + CHINESE_INSTALL,
     ["another order: README.md has what-it-does, install, host-program; "
      "README.zh-CN.md has what-it-does, host-program, install"]),
    ("an anchor used twice", TWICE_EN, CHINESE.replace('"host-program"', '"install"'),
     [f'README.md:{line(TWICE_EN, "## The host")  - 1}: anchor "install" is already used on line '
      f'{line(TWICE_EN, "install")}']),
    ("an anchor with text between it and its heading", ENGLISH, TEXT_UNDER_ANCHOR,
     [f'README.zh-CN.md:{line(TEXT_UNDER_ANCHOR, "install")}: anchor "install" is not followed by a heading']),
    ("an anchor as the last line", ANCHOR_LAST, CHINESE,
     [f'README.md:{line(ANCHOR_LAST, "end")}: anchor "end" is not followed by a heading']),
    ("an anchor not written the agreed way", SINGLE_QUOTES, CHINESE,
     [f"README.md:{line(SINGLE_QUOTES, 'install')}: an anchor must be a line of its own",
      'README.zh-CN.md:']),
    ("an anchor id in capitals", ENGLISH, CAPITALS,
     [f"README.zh-CN.md:{line(CAPITALS, 'Install')}: an anchor must be a line of its own",
      'README.zh-CN.md lacks the section "install"']),
    ("no language link in the English file", ENGLISH.replace("[简体中文](README.zh-CN.md)", "简体中文"),
     CHINESE, ["README.md: no link to README.zh-CN.md above its first section"]),
    ("no language link in the translation", ENGLISH, CHINESE.replace("[English](README.md)", "English"),
     ["README.zh-CN.md: no link to README.md above its first section"]),
    ("a picture that does not exist", ENGLISH, CHINESE.replace("(pic.png)", "(images/pic.png)"),
     [f"README.zh-CN.md:{line(CHINESE, 'pic.png')}: images/pic.png does not exist"]),
    ("a link to a heading that does not exist", ENGLISH, CHINESE.replace("#set-up", "#building-by-hand"),
     [f"README.zh-CN.md:{line(CHINESE, '#set-up')}: README.md has no heading or anchor #building-by-hand"]),
]

RUNNER = """#!/usr/bin/env bash
set -euo pipefail
all_parts=(lint quick linux)
default_parts="lint linux"
"""

PRESETS = {
    "include": ["cmake/MorePresets.json"],
    "configurePresets": [{"name": "base", "hidden": True}, {"name": "release", "inherits": "base"}],
    "buildPresets": [{"name": "release", "configurePreset": "release"}],
    "testPresets": [{"name": "quick", "configurePreset": "release"}],
}
MORE_PRESETS = {"configurePresets": [{"name": "asan", "inherits": "base"}]}

GUIDE = """# Developing

```sh
cmake --preset release && cmake --build --preset release
cmake --preset=asan
ctest --preset quick
scripts/build
scripts/test quick      # the inner loop
```

| Part | what it runs |
|---|---|
| `lint` | formatting |
| `linux` | every suite |
| `quick` | the inner loop |

`TUNDRA_TEST_PARTS="lint linux" scripts/test` picks parts, as `scripts/test PART...` does; users read
[the README](../README.md#install).

| Folder | its one job |
|---|---|
| `source/engine` | the sound, changed in `source/engine/Engine.cpp` |
| `scripts/` | what CMake cannot do |
"""

TABLE_ROW = "| `quick` | the inner loop |\n"
MAP_ROW = "| `scripts/` | what CMake cannot do |\n"

# (what is wrong, the guide, files changed from the tree's, fragments the message must contain)
GUIDE_FAULTS = [
    ("a script that does not exist", GUIDE + "\nRun `scripts/build-mac`.\n", {},
     [f"docs/DEVELOPING.md:{len(GUIDE.splitlines()) + 2}: scripts/build-mac does not exist"]),
    ("a configure preset that does not exist", GUIDE.replace("--preset=asan", "--preset=tsan"), {},
     [f'docs/DEVELOPING.md:{line(GUIDE, "asan")}: CMakePresets.json has no configure preset "tsan"']),
    ("a hidden preset", GUIDE.replace("--preset=asan", "--preset=base"), {},
     ['CMakePresets.json has no configure preset "base"']),
    ("a build preset that is only a test preset", GUIDE.replace("--build --preset release", "--build --preset quick"),
     {}, [f'docs/DEVELOPING.md:{line(GUIDE, "--build")}: CMakePresets.json has no build preset "quick"']),
    ("a test preset that is only a configure preset", GUIDE.replace("ctest --preset quick", "ctest --preset asan"),
     {}, ['CMakePresets.json has no test preset "asan"']),
    ("presets without CMakePresets.json", GUIDE, {"CMakePresets.json": None},
     ["docs/DEVELOPING.md:4: names presets, but CMakePresets.json does not exist"]),
    ("a part in the table that scripts/test lacks", GUIDE.replace(TABLE_ROW, TABLE_ROW + "| `web` | the page |\n"),
     {}, [f'docs/DEVELOPING.md:{line(GUIDE, TABLE_ROW.strip()) + 1}: scripts/test has no part "web"']),
    ("a part after scripts/test that it lacks", GUIDE.replace("scripts/test quick", "scripts/test quik"), {},
     [f'docs/DEVELOPING.md:{line(GUIDE, "scripts/test quick")}: scripts/test has no part "quik"']),
    ("a part in TUNDRA_TEST_PARTS that scripts/test lacks", GUIDE.replace('"lint linux"', '"lint linx"'), {},
     ['scripts/test has no part "linx"']),
    ("a part that scripts/test takes and the table lacks", GUIDE,
     {"scripts/test": RUNNER.replace("(lint quick linux)", "(lint quick linux tsan)")},
     [f'scripts/test:{line(RUNNER, "all_parts")}: the part "tsan" is not in the table of parts in '
      "docs/DEVELOPING.md"]),
    ("a part named in code only", GUIDE.replace(TABLE_ROW, ""), {},
     [f'scripts/test:{line(RUNNER, "all_parts")}: the part "quick" is not in the table of parts']),
    ("a runner without its list of parts", GUIDE, {"scripts/test": RUNNER.replace("all_parts=", "parts=")},
     ["scripts/test: no list of its parts, all_parts=(...)"]),
    ("no table of parts", GUIDE.replace("| Part |", "| Name |"), {},
     ['docs/DEVELOPING.md: no table of parts (a table whose first column is headed "Part")']),
    ("a link to a heading that does not exist", GUIDE.replace("#install", "#building"), {},
     [f"docs/DEVELOPING.md:{line(GUIDE, '#install')}: README.md has no heading or anchor #building"]),
    ("a source file that does not exist", GUIDE.replace("Engine.cpp", "Sound.cpp"), {},
     [f"docs/DEVELOPING.md:{line(GUIDE, 'Engine.cpp')}: source/engine/Sound.cpp does not exist"]),
    ("a folder in the map that does not exist",
     GUIDE.replace(MAP_ROW, MAP_ROW + "| `tools` | programs |\n"), {},
     [f"docs/DEVELOPING.md:{line(GUIDE, MAP_ROW.strip()) + 1}: the map names tools, which is no folder"]),
    ("a folder of the sources the map lacks", GUIDE, {"source/editor/painters/Scene.h": ""},
     [f"docs/DEVELOPING.md:{line(GUIDE, '| Folder |')}: the map lacks source/editor/painters, a folder of "
      "the sources"]),
    ("no map of the code", GUIDE.replace("| Folder |", "| Name |"), {},
     ['docs/DEVELOPING.md: no map of the code (a table whose first column is headed "Folder")']),
]


class CheckDocsTest(unittest.TestCase):
    def run_check(self, english, chinese, guide=GUIDE, changed=None):
        """check-docs on a tree of the two READMEs, the guide and the files it names; changed
        replaces files of that tree by name (None removes one)."""
        files = {"README.md": english, "README.zh-CN.md": chinese, "docs/DEVELOPING.md": guide,
                 "scripts/test": RUNNER, "scripts/build": "", "pic.png": "",
                 "source/engine/Engine.cpp": "",
                 "CMakePresets.json": json.dumps(PRESETS), "cmake/MorePresets.json": json.dumps(MORE_PRESETS)}
        files.update(changed or {})
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                if text is not None:
                    (Path(folder) / name).parent.mkdir(parents=True, exist_ok=True)
                    (Path(folder) / name).write_text(text, encoding="utf-8")
            return subprocess.run([str(CHECK), folder], capture_output=True, text=True, encoding="utf-8")

    def test_matching_files_pass_and_list_their_sections(self):
        result = self.run_check(ENGLISH, CHINESE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("what-it-does, install, host-program", result.stdout)

    def test_each_fault_fails_with_a_message_that_names_it(self):
        for fault, english, chinese, fragments in FAULTS:
            with self.subTest(fault):
                result = self.run_check(english, chinese)
                self.assertEqual(result.returncode, 1, result.stdout)
                for fragment in fragments:
                    self.assertIn(fragment, result.stderr)

    def test_anchors_in_code_blocks_and_links_in_code_spans_are_ignored(self):
        result = self.run_check(ENGLISH + "\nRun `[x](missing.md)` as shown.\n", CHINESE)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_fault_of_the_guide_fails_with_a_message_that_names_it(self):
        for fault, guide, changed, fragments in GUIDE_FAULTS:
            with self.subTest(fault):
                result = self.run_check(ENGLISH, CHINESE, guide, changed)
                self.assertEqual(result.returncode, 1, result.stdout)
                for fragment in fragments:
                    self.assertIn(fragment, result.stderr)
                # The hint about README anchors is for README faults only.
                self.assertNotIn("anchor line", result.stderr)

    def test_a_missing_guide_fails(self):
        result = self.run_check(ENGLISH, CHINESE, changed={"docs/DEVELOPING.md": None})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("DEVELOPING.md does not exist", result.stderr)

    def test_readmes_list_the_factory_presets_of_the_table(self):
        table = json.dumps([{"zh": "轻描", "en": "Light Touch", "chazi": 12, "shangtou": 0.5,
                             "zhLine": "一点点。", "enLine": "A touch."}])

        def section(line, extra=""):
            return (f'<a id="presets"></a>\n## Presets\n\n| Preset | chazi | shangtou | Line |\n|---|---|---|---|\n'
                    f"| 01 轻描 Light Touch | 12 | 0.5 | {line} |\n{extra}\n")

        def readmes(english_line="A touch.", chinese_line="一点点。", extra=""):
            return (ENGLISH.replace("## Set up", section(english_line, extra) + "## Set up"),
                    CHINESE_TOP + section(chinese_line) + CHINESE_INSTALL + CHINESE_HOST)

        cases = [
            ("both list the table", readmes(), None),
            ("a changed line", readmes(english_line="A tap."), "README.md:15: the factory presets' row 1 should read "
             "| 01 轻描 Light Touch | 12 | 0.5 | A touch. |"),
            ("the English line in Chinese", readmes(chinese_line="A touch."), "README.zh-CN.md:15: the factory presets' "
             "row 1"),
            ("a row the table lacks", readmes(extra="| 02 多 More | 1 | 1 | More. |\n"), "README.md:16: a row after the 1"),
            ("no table", (ENGLISH, CHINESE), "README.md: no table of the factory presets"),
        ]
        for case, (english, chinese), fragment in cases:
            with self.subTest(case):
                result = self.run_check(english, chinese, changed={"resources/presets/factory-presets.json": table})
                self.assertEqual(result.returncode, 1 if fragment else 0, result.stderr)
                if fragment:
                    self.assertIn(fragment, result.stderr)

    def test_repeated_headings_take_numbered_ids(self):
        english = ENGLISH + "\n## Notes\n\n## Notes\n"
        result = self.run_check(english, CHINESE.replace("#set-up", "#notes-1"))
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
