// Runs before the page's modules: the language, the page's fixed texts, the language switch and
// the checks for what the engine needs. A classic script, because a page opened from a file
// cannot load modules and must still say why nothing works.
(function () {
  const texts = window.tundravoxTexts;
  const browserLanguage = /^zh\b/i.test(navigator.language || "") ? "zh" : "en";
  const page = {
    browserLanguage,
    language: window.tundravoxSettings.get("language") ?? browserLanguage,
    say(key, values = {}) {
      return texts[page.language][key].replace(/\{(\w+)\}/g, (_, name) => String(values[name] ?? ""));
    },
    // An error line keeps its key and values, so a language switch says it again.
    showError(key, values = {}) {
      document.getElementById("errors").replaceChildren(messageLine("error", key, values));
    },
    clearError() {
      document.getElementById("errors").replaceChildren();
    },
    // A notice tells what the page did about a source, in a box of its own: nothing failed.
    showNotice(key, values = {}) {
      document.getElementById("notices").append(messageLine("notice", key, values));
    },
    clearNotices() {
      document.getElementById("notices").replaceChildren();
    },
    applyLanguage() {
      document.documentElement.lang = page.language === "zh" ? "zh-CN" : "en";
      document.title = page.say("title");
      document.querySelectorAll("[data-text]").forEach((el) => (el.textContent = page.say(el.dataset.text)));
      document.querySelectorAll("#errors .error, #notices .notice").forEach((line) => {
        line.textContent = page.say(line.dataset.key, JSON.parse(line.dataset.values));
      });
      const button = document.getElementById("language");
      button.textContent = texts[page.language].switchTo;
      button.lang = page.language === "zh" ? "en" : "zh-CN";
      document.dispatchEvent(new Event("tundravox-language"));
    },
    unsupported: null,
  };
  window.tundravoxPage = page;

  function messageLine(className, key, values) {
    const line = document.createElement("p");
    line.className = className;
    line.dataset.key = key;
    line.dataset.values = JSON.stringify(values);
    line.textContent = page.say(key, values);
    return line;
  }

  // At the end of the body: the page is parsed, and the modules have not run yet.
  {
    page.applyLanguage();
    document.getElementById("language").addEventListener("click", () => {
      page.language = page.language === "zh" ? "en" : "zh";
      window.tundravoxSettings.set("language", page.language);
      page.applyLanguage();
    });
    if (location.protocol === "file:") page.unsupported = "fromFile";
    else if (typeof WebAssembly !== "object") page.unsupported = "noWebAssembly";
    else if (!window.isSecureContext) page.unsupported = "insecure";
    else if (typeof AudioWorkletNode !== "function") page.unsupported = "noAudioWorklet";
    if (page.unsupported !== null) {
      page.showError(page.unsupported);
      document.body.classList.add("unsupported");
    }
  }
})();
