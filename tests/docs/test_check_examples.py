"""Runs tests/docs/check-examples with a stand-in program on a small README."""
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check-examples"

# Knows `render` with --chazi and --no-tail, and the program's own --help and --version.
PROGRAM = """#!/bin/sh
case "$1 $2" in
  "--help ") echo "Usage: tundravox COMMAND  -h, --help  --version"; exit 0 ;;
  "render --help") echo "Usage: tundravox render IN OUT [--chazi X] [--no-tail]"; exit 0 ;;
esac
echo "tundravox: unknown command" >&2
exit 2
"""

README = """# Product

Start with `tundravox --help` or `tundravox --version`.

```sh
tundravox render in.wav out.wav --chazi 35   # a comment --not-an-option
build/tools/tundravox render in.wav out.wav [--no-tail]
other-program --tail 2
```
"""


class CheckExamplesTest(unittest.TestCase):
    def run_check(self, readme):
        with tempfile.TemporaryDirectory() as folder:
            program = Path(folder) / "tundravox"
            program.write_text(PROGRAM)
            program.chmod(0o755)
            (Path(folder) / "README.md").write_text(readme, encoding="utf-8")
            return subprocess.run([str(CHECK), str(program), str(Path(folder) / "README.md")],
                                  capture_output=True, text=True)

    def test_examples_the_program_accepts_pass(self):
        result = self.run_check(README)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_unknown_commands_and_options_are_named_with_their_line(self):
        readme = README + textwrap.dedent("""
            ```sh
            tundravox render in.wav out.wav --tail 3 --chazi=5
            tundravox batch in.wav
            ```

            Or save it with `tundravox render --save/--chazi`.
            """)
        result = self.run_check(readme)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "check-examples: README.md:12: tundravox render: --tail is not among the options its --help lists",
            "check-examples: README.md:13: tundravox batch: no such command ('--help' fails)",
            "check-examples: README.md:16: tundravox render: --save is not among the options its --help lists",
        ])


if __name__ == "__main__":
    unittest.main()
