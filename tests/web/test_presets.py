"""The page's factory presets: the table the plug-in's preset files are made from, named in the
page's language; a preset picked sets both knobs, and the live effect, as a drag does."""
import json
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import BrowserTestCase, wait_for

TABLE = Path(__file__).resolve().parents[2] / "resources" / "presets" / "factory-presets.json"


class PagePresets(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        cls.serve(cls.scratch_folder("tundra-web-presets-"))
        cls.driver = cls.browser.driver
        cls.rows = json.loads(TABLE.read_text(encoding="utf-8"))

    def setUp(self):
        self.browser.open(self.server.url)
        wait_for(lambda: self.browser.run("return document.body.classList.contains('ready');"), what="the face")

    def listed(self):
        return [option.text for option in Select(self.driver.find_element(By.ID, "preset")).options]

    def knob(self, name):
        return float(self.driver.find_element(By.ID, f"knob-{name}").get_attribute("aria-valuenow"))

    def test_the_list_is_the_tables_in_the_pages_language(self):
        self.assertEqual(self.listed()[1:], [f"{n:02d} {row['en']}" for n, row in enumerate(self.rows, start=1)])
        self.driver.find_element(By.ID, "language").click()
        self.assertEqual(self.listed()[1:], [f"{n:02d} {row['zh']}" for n, row in enumerate(self.rows, start=1)])
        self.assertEqual(self.driver.find_element(By.ID, "preset-label").text, "预设")
        self.driver.find_element(By.ID, "language").click()

    def test_a_preset_sets_both_knobs_and_the_live_effect_as_a_drag_does(self):
        self.driver.find_element(By.ID, "play").click()
        parameter = "return tundravoxPage.effectNode && tundravoxPage.effectNode.parameters.get(args[0]).value;"
        wait_for(lambda: self.browser.run(parameter, "chazi") == 0, what="the live effect")
        for index in (len(self.rows) - 1, 0):
            row = self.rows[index]
            with self.subTest(preset=row["en"]):
                Select(self.driver.find_element(By.ID, "preset")).select_by_index(index + 1)
                self.assertEqual((self.knob("chazi"), self.knob("shangtou")), (row["chazi"], row["shangtou"]))
                for name in ("chazi", "shangtou"):
                    wait_for(lambda: self.browser.run(parameter, name) == row[name], what=f"{name} at {row[name]}")
                self.assertEqual(self.driver.find_element(By.ID, "preset-line").text, row["enLine"])
        # A knob turned away from the preset's values: the list shows no preset.
        self.driver.find_element(By.ID, "knob-chazi").send_keys(Keys.PAGE_UP)
        self.assertEqual(Select(self.driver.find_element(By.ID, "preset")).first_selected_option.get_attribute("value"), "")
        self.assertEqual(self.driver.find_element(By.ID, "preset-line").text, "")
        self.assertEqual(self.browser.console_errors(), [])


if __name__ == "__main__":
    unittest.main()
