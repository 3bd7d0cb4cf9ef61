// What the page keeps for the next visit in this browser: the knobs' values, the bypass and the
// language, in localStorage under one key. A classic script, as the language is needed before the
// modules run. Storage that is refused or full keeps nothing, and a kept value that is not one of
// these is as if it had never been kept.
(function () {
  const key = "tundravox.settings";
  const amount = (value) => typeof value === "number" && value >= 0 && value <= 100;
  const valid = {
    chazi: amount,
    shangtou: amount,
    bypass: (value) => typeof value === "boolean",
    language: (value) => value === "en" || value === "zh",
  };

  function read() {
    try {
      const text = localStorage.getItem(key);
      const kept = text !== null && text.length < 1000 ? JSON.parse(text) : null;
      if (kept === null || typeof kept !== "object") return {};
      return Object.fromEntries(Object.entries(valid).filter(([name, ok]) => ok(kept[name])).map(([name]) => [name, kept[name]]));
    } catch {
      return {};
    }
  }

  let kept = read();
  window.tundravoxSettings = {
    get(name) {
      return kept[name];
    },
    set(name, value) {
      kept = { ...kept, [name]: value };
      try {
        localStorage.setItem(key, JSON.stringify(kept));
      } catch {
        // kept for this visit only
      }
    },
    clear() {
      kept = {};
      try {
        localStorage.removeItem(key);
      } catch {
        // nothing was kept
      }
    },
  };
})();
