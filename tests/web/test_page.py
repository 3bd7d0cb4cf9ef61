"""The page in headless Chromium: languages, the knobs, the sources, export and errors."""
import subprocess
import tempfile
import unittest
from pathlib import Path

import numpy as np
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import SHOTS, Browser, Server, wait_for


class PageLanguages(unittest.TestCase):
    def test_the_page_loads_cleanly_in_both_languages(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            try:
                for language, lang, title in [("zh-CN", "zh-CN", "冻原声"), ("en-US", "en", "Quorvane")]:
                    with self.subTest(language=language):
                        browser = Browser(language)
                        try:
                            browser.open(server.url)
                            driver = browser.driver
                            wait_for(lambda: "ready" in driver.find_element(By.TAG_NAME, "body").get_attribute("class"))
                            self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), lang)
                            self.assertIn(title, driver.title)
                            # Every knob frame of the face has loaded.
                            wait_for(lambda: browser.run(
                                "return [...document.querySelectorAll('.face img')].every((i) => i.complete && i.naturalWidth > 0);"),
                                what="the face's pictures")
                            self.assertEqual(browser.console_errors(), [])
                            SHOTS.mkdir(parents=True, exist_ok=True)
                            driver.save_screenshot(str(SHOTS / f"page-{language}.png"))
                        finally:
                            browser.quit()
            finally:
                server.stop()


if __name__ == "__main__":
    unittest.main()
