"""Runs scripts/check-docs on small README pairs and checks what it says about each."""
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

class CheckDocsTest(unittest.TestCase):
    def run_check(self, english, chinese, names=("README.md", "README.zh-CN.md")):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "pic.png").write_bytes(b"")
            for name, text in zip(names, (english, chinese)):
                (Path(folder) / name).write_text(text, encoding="utf-8")
            return subprocess.run([str(CHECK), *(str(Path(folder) / n) for n in names)],
                                  capture_output=True, text=True, encoding="utf-8")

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

    def test_repeated_headings_take_numbered_ids(self):
        english = ENGLISH + "\n## Notes\n\n## Notes\n"
        result = self.run_check(english, CHINESE.replace("#set-up", "#notes-1"))
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
